// "Movimento" > "EFD - ICMS/IPI" > "Dados da Apuração do IPI - EFD...": a branch and period with
// the credit brought forward typed into the header line and saved with its button.
#include "operador/Operador.h"

using namespace operador;

// Opens the IPI window from the menu, fills its header by the labels and saves, then looks the row
// up by branch and dates. The branch inserted at the start is the one row the test prepares;
// everything else in the record comes through the window.
class ApuracaoIPIEFD : public SuiteConectada {};

TEST_F(ApuracaoIPIEFD, PeriodoDigitadoEGravado)
{
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('02', 'Fábrica')"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    const QStringList caminho{QStringLiteral("EFD - ICMS/IPI"), QString::fromUtf8("Dados da Apuração do IPI - EFD...")};
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, QString::fromUtf8("Apuração do IPI - EFD - Registro E500/E520"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("02"));
    Preencher(janela, QStringLiteral("Data inicial"), QStringLiteral("01/03/2025"));
    Preencher(janela, QStringLiteral("Data final"), QStringLiteral("31/03/2025"));
    Preencher(janela, QStringLiteral("Saldo credor anterior"), QStringLiteral("150"));
    // Leaving the balance with Tab ends its editing before the save.
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Gravar"));
    respostas.Concluir(500);
    // Both dates are searched from their day up to the next, which finds them with or without a
    // time part.
    const QString periodo = QStringLiteral("from [ApuraçãoIPIEFD] where Filial = '02' and DataInicial >= '2025-03-01' and "
                                           "DataInicial < '2025-03-02' and DataFinal >= '2025-03-31' and DataFinal < '2025-04-01'");
    ASSERT_EQ(Valor(QStringLiteral("select count(*) ") + periodo).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SaldoCredorAnterior ") + periodo).toDouble(), 150);
    // Nobody types the number, so a value above zero has to come from the save itself.
    EXPECT_GT(Valor(QString::fromUtf8("select [NumApuração] ") + periodo).toInt(), 0);
}
