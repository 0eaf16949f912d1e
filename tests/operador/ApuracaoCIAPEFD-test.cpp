// "Movimento" > "EFD - ICMS/IPI" > "Dados da Apuração do CIAP - EFD...": a branch and period typed
// and saved, then "Calcular Apuração" fills the totals and counts the asset's parcel.
#include "operador/Operador.h"

using namespace operador;

// Seeds a branch, its location and one asset with its entry document straight into the tables,
// then works the CIAP window through its labels and buttons and reads the outcome back by SQL.
// Saving and calculating are checked apart: the first leaves the period's row without an update
// stamp, the second stamps it, fills its totals and moves the asset's own counter.
class ApuracaoCIAPEFD : public SuiteConectada {};

TEST_F(ApuracaoCIAPEFD, PeriodoGravadoECalculado)
{
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('02', 'Fábrica')"));
    Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('946', 'Fábrica', '02')"));
    // The figures give a round parcel: 960 of ICMS over 48 parcels is 20 a month, and with 3
    // already counted the calculation must leave 4.
    Executar(QString::fromUtf8("insert into BENS (NUMBEM, LOCAL, Tipo_CIAP, DataEntradaCIAP, NR_PARC, ParcelasApuradas) "
                               "values (94601, '946', 'B', '2024-01-10 00:00:00', 48, 3)"));
    Executar(QStringLiteral("insert into DocEntradaCIAP (Bem, ItemSequencial, ICMS_OP) values (94601, 1, 960)"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    const QStringList caminho{QStringLiteral("EFD - ICMS/IPI"), QString::fromUtf8("Dados da Apuração do CIAP - EFD...")};
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, QString::fromUtf8("Apuração do CIAP - EFD - Registro G110"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("02"));
    Preencher(janela, QStringLiteral("Data inicial"), QStringLiteral("01/03/2025"));
    Preencher(janela, QStringLiteral("Data final"), QStringLiteral("31/03/2025"));
    // Tab takes the focus out of the last date, so its editing is over before the button is
    // clicked.
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Gravar"));
    respostas.Concluir(500);
    // Each date is matched from its day up to the next, so a time stored with it would not matter.
    // The queries below share this tail.
    const QString periodo = QStringLiteral("from [ApuraçãoCIAPEFD] where Filial = '02' and DataInicial >= '2025-03-01' and "
                                           "DataInicial < '2025-03-02' and DataFinal >= '2025-03-31' and DataFinal < '2025-04-01'");
    ASSERT_EQ(Valor(QStringLiteral("select count(*) ") + periodo).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_TRUE(Valor(QString::fromUtf8("select [ÚltimaAtualização] ") + periodo).isNull());
    Clicar(janela, QString::fromUtf8("Calcular Apuração"));
    respostas.Concluir(500);
    EXPECT_FALSE(Valor(QString::fromUtf8("select [ÚltimaAtualização] ") + periodo).isNull()) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SALDO_IN_ICMS ") + periodo).toDouble(), 960);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SOM_PARC ") + periodo).toDouble(), 20);
    EXPECT_EQ(Valor(QStringLiteral("select ParcelasApuradas from BENS where NUMBEM = 94601")).toInt(), 4);
}
