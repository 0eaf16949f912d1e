// "Movimento" > "EFD - ICMS/IPI" > "Dados da Apuração do ICMS - EFD...": a branch and period
// typed into the header line and saved with its button, an adjustment typed in its grid and a
// document of it whose participant's name shows beside the code; the same period again is refused.
#include "operador/Operador.h"

#include <QAbstractItemView>

using namespace operador;

// Follows one apuração through three saves in the same window: the header, then an adjustment,
// then a document under that adjustment, each checked in its own table before the next begins. The
// order matters, because the documents' grid is expected to be enabled once an adjustment is
// stored. A last save repeats the branch and period and must leave the table as it was.
class ApuracaoICMSEFD : public SuiteConectada {};

TEST_F(ApuracaoICMSEFD, PeriodoDigitadoEGravado)
{
    Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')"));
    // The participant has to be registered for the documents' grid to find a name for code 71.
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (71, 'Fornecedora Setenta')"));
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
    // The dates are matched as half-open day ranges, so a time part would not hide the row; the
    // tail serves the three queries after it.
    const QString periodo = QStringLiteral("from [ApuraçãoICMSEFD] where Filial = '01' and DataInicial >= '2025-03-01' and "
                                           "DataInicial < '2025-03-02' and DataFinal >= '2025-03-31' and DataFinal < '2025-04-01'");
    ASSERT_EQ(Valor(QStringLiteral("select count(*) ") + periodo).toInt(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select SaldoCredorAnterior ") + periodo).toDouble(), 12.5);
    // The number is not typed anywhere in the test, so a positive one shows that saving assigned
    // it.
    EXPECT_GT(Valor(QString::fromUtf8("select [NumApuração] ") + periodo).toInt(), 0);

    // an adjustment, saved with the apuração, then a document of it
    QAbstractItemView *ajustes = janela->findChild<QAbstractItemView *>(QStringLiteral("grdApuracaoIT"));
    ASSERT_NE(ajustes, nullptr);
    // The new row is typed from the "Código" column on: code, description and value, in the order
    // of the list.
    NovaLinha(ajustes, QString::fromUtf8("Código"), {QStringLiteral("MG020001"), QStringLiteral("Ajuste digitado"), QStringLiteral("5")});
    Clicar(janela, QStringLiteral("Gravar"));
    respostas.Concluir(500);
    // The value is part of the condition, so an adjustment stored with the right code and another
    // value counts as none.
    ASSERT_EQ(Valor(QString::fromUtf8("select count(*) from [ApuraçãoICMSEFDIT] where CodAjuste = 'MG020001' and ValorAjuste = 5")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *documentos = janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocs"));
    ASSERT_NE(documentos, nullptr);
    ASSERT_TRUE(documentos->isEnabled()) << "an adjustment is stored";
    NovaLinha(documentos, QString::fromUtf8("Número"), {QStringLiteral("123")});
    // The issuer is typed apart from the number, in its own cell; the Tab after it leaves the
    // cell, and only then is the name beside it read.
    ClicarNaCelula(documentos, 0, QStringLiteral("Emitente"));
    Digitar(QStringLiteral("71"));
    Tecla(Qt::Key_Tab);
    EXPECT_EQ(TextoDaCelula(documentos, 0, QStringLiteral("Nome")), QStringLiteral("Fornecedora Setenta"));
    Clicar(janela, QStringLiteral("Gravar"));
    respostas.Concluir(500);
    // The join through [NumApuraçãoIT] proves that the document hangs from the adjustment typed
    // above, not merely that it was stored.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [ApuraçãoICMSEFDDocs] d join [ApuraçãoICMSEFDIT] a on a.[NumApuraçãoIT] = "
                                      "d.[NumApuraçãoIT] where a.CodAjuste = 'MG020001' and d.[Número] = 123 and d.NumEmitente = 71"))
                  .toInt(),
              1)
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // a new one of the same branch and period is refused with the apuração that holds it
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("01"));
    Preencher(janela, QStringLiteral("Data inicial"), QStringLiteral("01/03/2025"));
    Preencher(janela, QStringLiteral("Data final"), QStringLiteral("31/03/2025"));
    Tecla(Qt::Key_Tab);
    // The expected message is announced before the click that brings it up.
    respostas.Mensagem(QString::fromUtf8("Já existe a apuração"));
    Clicar(janela, QStringLiteral("Gravar"));
    respostas.Concluir(500);
    // Counted without the period's condition, so a second row stored under any branch or date
    // would show too.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from [ApuraçãoICMSEFD]")).toInt(), 1);
}
