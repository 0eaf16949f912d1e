// Works due for a readjustment are announced on the main window's check, one notice per work,
// postponed by the time chosen or stopped, and closed once the readjustment is recorded.
#include "Sf/consultas/AvisoReajuste.h"
#include "Sf/RegistroSf.h"
#include "mainwindow/servicos/Menu.h"
#include "support/JanelaConectada.h"

#include "platform/db/Field.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace avisoreajuste_teste {

// Pins the texts, their order and their minutes. A month is 30 days (30 x 1440 = 43200), and 0
// stands for stopping the notices, not for an immediate one. The tests below pick these options by
// text, so a changed wording affects them too.
TEST(Adiamentos, EmMinutos)
{
    QStringList lidos;
    for (const sf::Adiamento &a : sf::Adiamentos())
        lidos << QString::fromUtf8(a.Texto) + u'=' + QString::number(a.Minutos);
    EXPECT_EQ(lidos, (QStringList{"1 hora=60", "2 horas=120", "4 horas=240", "6 horas=360", "8 horas=480", "1 dia=1440", "2 dias=2880",
                                  "3 dias=4320", "4 dias=5760", "1 semana=10080", QString::fromUtf8("1 mês=43200"),
                                  QString::fromUtf8("Não avisar mais=0")}));
}

// Five works cover the reasons for a notice to appear or stay away. The tests share this data, and
// each opens the window itself after the rows are in place.
class AvisoReajuste : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        executar(QString::fromUtf8("INSERT INTO TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) VALUES (10, 'Prefeitura d''Oeste', 'N')"));
        // 1: due since 10/02/2025; 2: stopped; 3: postponed to 2030; 4: no period, due since its base date;
        // 5: never readjusted, base date in 2099.
        for (const char *linha : {"1, 'Escola', '2023-01-05', '2024-03-10', 12, 'S', NULL", "2, 'Ponte', '2020-01-01', NULL, 1, 'N', NULL",
                                  "3, 'Posto', '2020-01-01', NULL, 1, NULL, '2030-01-01 08:00:00'",
                                  "4, 'Praça', '2024-12-31', NULL, NULL, NULL, NULL", "5, 'Porto', '2099-01-01', NULL, 6, 'S', NULL"})
            executar(QString::fromUtf8("insert into Obra (\"Número\", Nome, Data, DataUltimoReajuste, Periodicidade, Avisar, \"Hora do próximo aviso\", Cliente)"
                                       " values (%1, 10)")
                         .arg(QString::fromUtf8(linha)));
        RegistrarSf();
        // The callback is held outside the fixture, so it is cleared before and after each test;
        // otherwise a lambda holding references to one test's locals could be called from the
        // next.
        sf::DefinirInformarReajusteObra({});
    }
    void TearDown() override
    {
        sf::DefinirInformarReajusteObra({});
        JanelaConectada::TearDown();
    }
    // Counts just the visible notices, since a closed one may remain a child of the main window
    // for a while.
    QList<TAvisoReajuste *> avisos() const
    {
        QList<TAvisoReajuste *> abertos;
        for (TAvisoReajuste *a : janela->findChildren<TAvisoReajuste *>())
            if (a->isVisible())
                abertos << a;
        return abertos;
    }
};

// The moment is passed in, so the result does not hang on the clock. Work 1 counts from its last
// readjustment, not its base date: 10/03/2024 plus 12 months is 10/03/2025, and the notice starts
// a month earlier, between the second and third cases. Work 3 returns at exactly 08:00 on its
// postponed date, so that limit is inclusive. An empty Avisar still allows notices; only 'N' stops
// them.
TEST_F(AvisoReajuste, QuaisObrasEQuando)
{
    abrir();
    const struct {
        const char *agora;
        std::vector<int> obras;
    } casos[] = {
        {"2025-01-01T00:00:00", {4}},
        {"2025-02-09T23:59:00", {4}},
        {"2025-02-10T00:01:00", {1, 4}},
        {"2030-01-01T08:00:00", {1, 3, 4}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(sf::ObrasParaAvisar(QDateTime::fromString(QString::fromLatin1(c.agora), Qt::ISODate)), c.obras) << c.agora;
}

TEST_F(AvisoReajuste, VerificarAbreUmAvisoPorObra)
{
    abrir();
    // Silences work 4, leaving work 1 as the one notice to follow.
    executar(QStringLiteral("update Obra set Avisar = 'N' where \"Número\" = 4"));
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("imcReajusteObraVerificar")));
    ASSERT_EQ(avisos().size(), 1) << mostrado().toStdString();
    TAvisoReajuste *aviso = avisos().first();
    EXPECT_EQ(aviso->windowTitle(), QString::fromUtf8("Atenção"));
    EXPECT_EQ(aviso->edtAviso->toPlainText(),
              QString::fromUtf8("Obra número 1 com data base 05/01/2023 deve ser reajustada\nNome: Escola\nCliente: Prefeitura d'Oeste\n"
                                "Último reajuste: 10/03/2024\nPeriodicidade: 12 meses"));
    // The next check brings the same notice forward.
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("imcReajusteObraVerificar")));
    EXPECT_EQ(avisos().size(), 1);

    // "8 horas" postpones by eight hours of the server's clock.
    aviso->edtAdiamento->setCurrentText(QStringLiteral("8 horas"));
    // Read before the click, so the stored time should lie at or just after this plus 8 hours. The
    // checks accept 28795 to 28860 seconds, leaving room for rounding and a slow run.
    const QDateTime antes = ModuloDados->ObterDataHoraServidor();
    aviso->btnAdiamento->click();
    const QDateTime proximo = valor(QString::fromUtf8("select \"Hora do próximo aviso\" from Obra where \"Número\" = 1")).toDateTime();
    EXPECT_GE(antes.secsTo(proximo), 480 * 60 - 5) << proximo.toString().toStdString();
    EXPECT_LE(antes.secsTo(proximo), 480 * 60 + 60) << proximo.toString().toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(avisos().isEmpty());
    // Work 1 is still due, but its next notice time now lies ahead, so the check opens nothing.
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("imcReajusteObraVerificar")));
    EXPECT_TRUE(avisos().isEmpty());
}

TEST_F(AvisoReajuste, NaoAvisarMaisEJaReajustado)
{
    abrir();
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("imcReajusteObraVerificar")));
    ASSERT_EQ(avisos().size(), 2) << mostrado().toStdString();
    // The notices are told apart by their work number, so the test does not depend on the order in
    // which they are found.
    TAvisoReajuste *escola = avisos().at(0)->Obra == 1 ? avisos().at(0) : avisos().at(1);
    TAvisoReajuste *praca = escola == avisos().at(0) ? avisos().at(1) : avisos().at(0);
    praca->edtAdiamento->setCurrentText(QString::fromUtf8("Não avisar mais"));
    praca->btnAdiamento->click();
    // Stopping is stored in the work itself, with the same 'N' that keeps work 2 silent.
    EXPECT_EQ(valor(QStringLiteral("select Avisar from Obra where \"Número\" = 4")).toString(), QStringLiteral("N"));

    // The readjustment not confirmed keeps the notice; confirmed, it closes.
    QList<int> pedidos;
    bool confirmar = false;
    // Stands in for recording the readjustment; its return value decides whether the notice
    // closes. The flag is captured by reference, so changing it later alters the second click's
    // answer.
    sf::DefinirInformarReajusteObra([&](int obra) {
        pedidos << obra;
        return confirmar;
    });
    escola->btnReajustado->click();
    QApplication::processEvents();
    // The one left is Escola's: Praça's closed when it was stopped, and the refused confirmation
    // kept this one open.
    ASSERT_EQ(avisos().size(), 1);
    confirmar = true;
    escola->btnReajustado->click();
    QApplication::processEvents();
    EXPECT_TRUE(avisos().isEmpty());
    // Both clicks asked about work 1, so a refusal does not prevent asking again.
    EXPECT_EQ(pedidos, (QList<int>{1, 1}));
}

}
