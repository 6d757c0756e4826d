#include "SodokuDePrueba.h"
#include "plataforma/Parpadeo.h"

#include <QAbstractEventDispatcher>
#include <QStyleHints>

// The text cursor of the focused cell: it blinks at the desktop's rhythm,
// stops after the blink timeout without input, shown where it stands, and
// blinks again at the next key or click. The timeout is reached by calling
// its handler.
class TstParpadeo : public TPruebaDeVentana
{
    Q_OBJECT

    // The desktop's blink period, before the game changes anything.
    int Periodo = 0;

    // Whether the cell's cursor blinks: Qt's line edit blinks it with a
    // timer of half the period on its line control, a child object.
    bool Parpadea(const QWidget *control) const
    {
        for (const QObject *hijo : control->children()) {
            if (qstrcmp(hijo->metaObject()->className(), "QWidgetLineControl") != 0)
                continue;
            for (const QAbstractEventDispatcher::TimerInfo &temporizador :
                 QAbstractEventDispatcher::instance()->registeredTimers(const_cast<QObject *>(hijo)))
                if (temporizador.interval == Periodo / 2)
                    return true;
        }
        return false;
    }

    static QAccessibleTextInterface *TextoAccesible(QWidget *control)
    {
        return QAccessible::queryAccessibleInterface(control)->textInterface();
    }

private slots:
    void initTestCase()
    {
        // The timeout of a desktop that has none of its own.
        qunsetenv("XDG_CURRENT_DESKTOP");
        Periodo = QGuiApplication::styleHints()->cursorFlashTime();
        QVERIFY2(Periodo >= 2, "the platform does not blink the cursor");
    }

    void init() { QVERIFY(AbrirVentana()); }
    void cleanup() { CerrarVentana(); }

    void seDetieneYVuelveConLaEntrada_data()
    {
        QTest::addColumn<QString>("entrada");
        QTest::newRow("una cifra en la casilla") << QStringLiteral("cifra");
        QTest::newRow("una flecha a la siguiente") << QStringLiteral("flecha");
        QTest::newRow("un clic en la casilla") << QStringLiteral("clic");
    }

    void seDetieneYVuelveConLaEntrada()
    {
        QFETCH(QString, entrada);
        TParpadeo *parpadeo = TParpadeo::Instalado();
        QVERIFY(parpadeo);
        auto *plazo = parpadeo->findChild<QTimer *>(QStringLiteral("PlazoDeParpadeo"));
        QVERIFY(plazo);
        QCOMPARE(plazo->interval(), 10000);
        QLineEdit *casilla = w->Abiertas().value(0);
        QVERIFY(casilla);
        QTest::mouseClick(casilla, Qt::LeftButton);
        QVERIFY(casilla->hasFocus());
        QVERIFY2(Parpadea(casilla), "the focused open cell does not blink at the desktop's rhythm");

        parpadeo->PlazoCumplido();
        QVERIFY2(!Parpadea(casilla), "the cursor blinks on after the timeout");
        // Still there, for the eye and for a screen reader.
        QVERIFY(casilla->hasFocus());
        QCOMPARE(TextoAccesible(casilla)->cursorPosition(), casilla->cursorPosition());

        if (entrada == QLatin1String("cifra"))
            QTest::keyClick(casilla, Qt::Key_5);
        else if (entrada == QLatin1String("flecha"))
            QTest::keyClick(casilla, Qt::Key_Right);
        else
            QTest::mouseClick(casilla, Qt::LeftButton);
        auto *enfocada = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(enfocada);
        QVERIFY2(Parpadea(enfocada), "the cursor does not blink again after the player's input");
        QCOMPARE(QGuiApplication::styleHints()->cursorFlashTime(), Periodo);
    }
};

QTEST_MAIN(TstParpadeo)
#include "tst_parpadeo.moc"
