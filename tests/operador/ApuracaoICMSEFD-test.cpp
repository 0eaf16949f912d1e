// "Movimento" > "EFD - ICMS/IPI" > "Dados da Apuração do ICMS - EFD...": a branch and period
// typed into the header line and saved with its button; the same period again is refused.
#include "operador/Operador.h"

using namespace operador;

class ApuracaoICMSEFD : public SuiteConectada {};

TEST_F(ApuracaoICMSEFD, PeriodoDigitadoEGravado)
{
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    const QStringList caminho{QStringLiteral("EFD - ICMS/IPI"), QString::fromUtf8("Dados da Apuração do ICMS - EFD...")};
    const QString titulo = QString::fromUtf8("Apuração do ICMS - EFD - Registros E100/E110");
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, titulo);
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("01"));
    Preencher(janela, QStringLiteral("Data inicial"), QStringLiteral("01/03/2025"));
    Preencher(janela, QStringLiteral("Data final"), QStringLiteral("31/03/2025"));
    Preencher(janela, QStringLiteral("Saldo credor anterior"), QStringLiteral("12,5"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Gravar"));
    respostas.Concluir(500);
    const QString periodo = QStringLiteral("from [ApuraçãoICMSEFD] where Filial = '01' and DataInicial >= '2025-03-01' and "
                                           "DataInicial < '2025-03-02' and DataFinal >= '2025-03-31' and DataFinal < '2025-04-01'");
    ASSERT_EQ(Valor(QStringLiteral("select count(*) ") + periodo).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SaldoCredorAnterior ") + periodo).toDouble(), 12.5);
    EXPECT_GT(Valor(QString::fromUtf8("select [NumApuração] ") + periodo).toInt(), 0);

    // a new one of the same branch and period is refused with the apuração that holds it
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("01"));
    Preencher(janela, QStringLiteral("Data inicial"), QStringLiteral("01/03/2025"));
    Preencher(janela, QStringLiteral("Data final"), QStringLiteral("31/03/2025"));
    Tecla(Qt::Key_Tab);
    respostas.Mensagem(QString::fromUtf8("Já existe a apuração"));
    Clicar(janela, QStringLiteral("Gravar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from [ApuraçãoICMSEFD]")).toInt(), 1);
}
