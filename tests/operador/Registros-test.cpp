// The small registers beside the financial documents, typed into the real windows.
#include "operador/Operador.h"

using namespace operador;

class Registros : public SuiteConectada {};

// A collection type typed and saved lands in the shared database.
TEST_F(Registros, TipoDeDocumento)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Documento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Documento: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QString::fromUtf8("Código"), QStringLiteral("BOL"));
    Preencher(janela, QString::fromUtf8("Descrição"), QStringLiteral("Boleto bancario"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select DESCDOC from TabelasQVR..DOCUMENT where CODDOC = 'BOL'")).toString(),
              QStringLiteral("Boleto bancario"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

// An operation typed with its advanced terms: three instalments, then "Interna" ticked, and
// what the advanced window took is saved with the record.
TEST_F(Registros, OperacaoComercial)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QString::fromUtf8("Operação"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Operação: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QString::fromUtf8("Código"), QStringLiteral("p3"));
    Preencher(janela, QString::fromUtf8("Descrição"), QStringLiteral("Tres vezes"));
    Preencher(janela, QString::fromUtf8("Número de parcelas"), QStringLiteral("3"));
    Tecla(Qt::Key_Tab);
    respostas.Quando(
        [](QWidget *avancado) {
            EXPECT_EQ(avancado->windowTitle(), QString::fromUtf8("Opções avançadas para distribuição dos vencimentos"));
            Preencher(avancado, QStringLiteral("Dias"), QStringLiteral("30/60/90"));
            Preencher(avancado, QStringLiteral("Porcentual"), QStringLiteral("40/30/30"));
            Clicar(avancado, QStringLiteral("OK"));
        },
        QString::fromUtf8("Opções avançadas"));
    Clicar(janela, QString::fromUtf8("Avançado..."));
    Clicar(janela, QStringLiteral("Interna"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select DESCOPE + '|' + MODOCTRL + '|' + DIASACERTO + '|' + PERCACERTO from OPERACAO "
                                   "where OPERACAO = 'P3'"))
                  .toString(),
              QStringLiteral("Tres vezes|I|30/60/90|40/30/30"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select NUMPARCELA from OPERACAO where OPERACAO = 'P3'")).toInt(), 3);
}
