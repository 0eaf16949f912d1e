// "Movimento" > "EFD - ICMS/IPI" > "Dados da Apuração do DIFAL...": a branch, state and
// period typed into the header line and saved with its button.
#include "operador/Operador.h"

using namespace operador;

// Drives the DIFAL window from the menu to its save button, with a branch as the one row inserted
// beforehand, and checks by SQL what was stored. The state is part of the key searched for, beside
// the branch and the two dates.
class ApuracaoICMSDifalEFD : public SuiteConectada {};

TEST_F(ApuracaoICMSDifalEFD, EstadoEPeriodoDigitadosEGravados)
{
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    const QStringList caminho{QStringLiteral("EFD - ICMS/IPI"), QString::fromUtf8("Dados da Apuração do DIFAL...")};
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, QString::fromUtf8("Apuração do ICMS Difal - EFD - Registros E300/E310"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("01"));
    Preencher(janela, QStringLiteral("UF"), QStringLiteral("SP"));
    Preencher(janela, QStringLiteral("Data inicial"), QStringLiteral("01/03/2025"));
    Preencher(janela, QStringLiteral("Data final"), QStringLiteral("31/03/2025"));
    // Typed with the decimal comma; the stored value is compared as 7.5, so a comma lost on the
    // way (75) would fail.
    Preencher(janela, QStringLiteral("Saldo credor anterior"), QStringLiteral("7,5"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Gravar"));
    respostas.Concluir(500);
    // Half-open day ranges find the dates whatever time is stored with them.
    const QString periodo = QStringLiteral("from [ApuraçãoICMSDifalEFD] where Filial = '01' and UF = 'SP' and DataInicial >= '2025-03-01' and "
                                           "DataInicial < '2025-03-02' and DataFinal >= '2025-03-31' and DataFinal < '2025-04-01'");
    // An assertion, since the balance read next means nothing without exactly one row.
    ASSERT_EQ(Valor(QStringLiteral("select count(*) ") + periodo).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SaldoCredorAnterior ") + periodo).toDouble(), 7.5);
}
