// A table with characteristics typed from the customisation's tools by an administrator and
// applied: its row under the name typed, with the key derived from it.
#include "operador/Operador.h"

using namespace operador;

class TabelaComCaracteristicas : public SuiteDoAdministrador {};

TEST_F(TabelaComCaracteristicas, DigitadaEAplicadaComSuaChave)
{
    QWidget *janela = Abrir(*principal, QStringLiteral("Banco de Dados"),
                            {QString::fromUtf8("Customização"), QStringLiteral("Ferramentas"), QString::fromUtf8("Editar tabela com características")},
                            QStringLiteral("Tabela: Agregar"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QString::fromUtf8("Título"), QStringLiteral("Pneus da frota"));
    Preencher(janela, QString::fromUtf8("Descrição"), QStringLiteral("Os pneus e suas medidas"));
    Preencher(janela, QStringLiteral("Nome"), QStringLiteral("PneusDaFrota"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from TabAgr where NOME='PneusDaFrota' and CHAVE='id_PneusDaFrota' "
                                   "and TITULO='Pneus da frota' and NUMERO > 0"))
                  .toInt(),
              1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
}
