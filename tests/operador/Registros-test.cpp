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
