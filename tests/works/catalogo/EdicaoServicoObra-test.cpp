// The catalogue of unit-price compositions: a service saved with its inputs under the next
// number, and a copy of it as a new service with the same description, unit and items.
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "works/catalogo/EdicaoServicoObra.h"
#include "works/support/BancoDaObra.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Runs the catalogue's edit window against the test database: the test writes through the window's
// own datasets and buttons, then reads the stored rows back by query. The fixture adds nothing to
// BancoDaObra. One test carries a single record through in order, because each stage needs the one
// before it: a new service with two items is saved, which enables the copy, and the copy is saved
// in turn. The service numbers follow from the seed, so the checks at the end name the copy by its
// number.
class CatalogoDeComposicoes : public BancoDaObra {};

TEST_F(CatalogoDeComposicoes, ServicoGravadoComInsumosECopiado)
{
    Insumo(10, "Material", 0, "CODREF", "'CIM'");
    Insumo(13, "Equipamento");
    Executar("update REF set IDENT = 'Cimento', Unidade = 'kg' where NUMREF = 10");
    // Number 5 is the highest taken, so the new service must be stored as 6 and its copy as 7.
    Executar("insert into [Serviço] ([Número], [Descrição], Unidade) values (5, 'Antigo', 'm')");
    Executar("insert into UNIDADE (CODIGO, DESCRICAO) values ('m2', 'Metro quadrado'), ('m', 'Metro')");
    auto editor = std::make_unique<TEdicaoServicoObra>();
    editor->DefinirModo(1);
    EXPECT_FALSE(editor->btnExcluir->isVisibleTo(editor.get())) << "o modo 1 não exclui";
    EXPECT_EQ(editor->windowTitle(), QString::fromUtf8("Composição de preço unitário: Edição"));
    editor->btnIncluir->click();
    editor->TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Alvenaria"));
    // the unit's name shown beside its code
    editor->TabelaEdicao.fieldByName(QStringLiteral("Unidade")).setValue(QStringLiteral("m2"));
    EXPECT_EQ(editor->cbxUnidade->currentText(), QStringLiteral("Metro quadrado"));
    // Each tuple holds input, quantity and productive factor. The material carries a null factor
    // and the equipment 0.75, so the copy can be checked for keeping null apart from a number.
    const std::tuple<int, double, QVariant> itens[] = {{10, 12.5, QVariant()}, {13, 0.2, 0.75}};
    for (const auto &[material, qtde, fator] : itens) {
        editor->qryItensServico.append();
        editor->qryItensServico.fieldByName(QStringLiteral("Material")).setValue(material);
        editor->qryItensServico.fieldByName(QStringLiteral("Qtde")).setValue(qtde);
        editor->qryItensServico.fieldByName(QStringLiteral("FatorProdutivo")).setValue(fator);
        editor->qryItensServico.post();
    }
    // Back to the first row, material 10, whose IDENT was set to 'Cimento' by the update above;
    // the input's name is a field of the item row itself.
    editor->qryItensServico.first();
    EXPECT_EQ(editor->qryItensServico.fieldByName(QStringLiteral("DescricaoDoInsumo")).asString(), QStringLiteral("Cimento"));
    editor->AtualizarControles();
    EXPECT_FALSE(editor->lblCriar->isEnabled()) << "sem gravar não há cópia";
    QString mensagem;
    int chave = 0;
    editor->GravarRegistro(false, mensagem, &chave, true);
    ASSERT_EQ(mensagem, QString()) << presenter.texts().join(u'\n').toStdString();
    // Read the number while only one service has this description; after the copy is saved two
    // rows match.
    const int numero = Valor(QString::fromUtf8("select [Número] from [Serviço] where [Descrição] = 'Alvenaria'")).toInt();
    EXPECT_EQ(numero, 6) << "o número seguinte";
    EXPECT_EQ(Contar("ItensServiço", QString::fromUtf8("[Serviço] = %1").arg(numero)), 2);

    editor->AtualizarControles();
    ASSERT_TRUE(editor->lblCriar->isEnabled());
    editor->CriarCopia();
    EXPECT_EQ(editor->TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).asString(), QStringLiteral("Alvenaria"));
    // CriarCopia only fills the window with a new record; this second save is what puts service 7
    // and its items in the tables.
    editor->GravarRegistro(false, mensagem, &chave, true);
    ASSERT_EQ(mensagem, QString()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(Contar("Serviço", QString::fromUtf8("[Descrição] = 'Alvenaria'")), 2);
    EXPECT_EQ(Contar("ItensServiço", QString::fromUtf8("[Serviço] = 7")), 2);
    EXPECT_EQ(Contar("ItensServiço", QString::fromUtf8("[Serviço] = 7 and Material = 10 and FatorProdutivo is null and Qtde = 12.5")), 1)
        << "sem fator produtivo, vazio na cópia";
    EXPECT_EQ(Contar("ItensServiço", QString::fromUtf8("[Serviço] = 7 and Material = 13 and FatorProdutivo = 0.75")), 1);
}

}
