// The containers an entity's item tables get on an edit screen, by their relationship.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/ui/Components.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ScrollBox.h"

#include <QTabWidget>

namespace {

// Each test starts from a started engine over a small tree of tables: Frente is the master,
// EtapaExemplo and Endereco come with TabelasDaFrente(), and two rows are added here. Material
// hangs from EtapaExemplo, which gives an item with its own item, and Contato is a second "1-1"
// item of Frente, so the order among equals can be checked.
class TabelasRelacionadas : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(testes_custom::TabelasDaFrente() + QStringLiteral(
            "INSERT INTO TabAgr (NUMERO, NOME, TITULO, CHAVE, ITEM_DE, ITEM_CHAVE, ITEM_MODO) "
            "VALUES (4, 'Material', 'Materiais', 'idMaterial', 'EtapaExemplo', 'fkEtapa', '1-n');"
            "INSERT INTO TabAgr (NUMERO, NOME, TITULO, CHAVE, ITEM_DE, ITEM_CHAVE, ITEM_MODO) "
            "VALUES (5, 'Contato', 'Contatos', 'idContato', 'Frente', 'fkFrente', '1-1');"));
        janela.setObjectName(QStringLiteral("TelaFrente"));
        janela.resize(800, 500);
        ui::manageLayout(&janela);
        base = new ui::ScrollBox(&janela);
        base->setObjectName(QStringLiteral("sbPainelBase"));
        ui::setAlign(base, ui::Align::Client);
        janela.show();
        motor.Iniciar(&janela);
    }

    QList<QPair<QString, QWidget *>> Montar(const QString &modo, QTabWidget *&guias, bool &criadas)
    {
        QList<QPair<QString, QWidget *>> nomes;
        QWidget *conteiner = base;
        // The engine reports through its arguments: the tab control, the flag and the list of
        // table name and container pairs go back to the test. What happens to conteiner stays
        // here, since it is a local that merely starts at base.
        motor.AgregarEdicaoDasTabelasRelacionadas(QStringLiteral("Frente"), modo, base, guias, criadas, nomes, conteiner, nullptr);
        return nomes;
    }

    // Declaration order matters: motor takes the address of janela, so janela is built first and
    // destroyed last. base is a child of janela and is freed with it.
    TJanela janela{nullptr, false};
    ui::ScrollBox *base = nullptr;
    TLibCamposAgregados motor{&janela};
};

TEST_F(TabelasRelacionadas, UmParaUmEmGuiasUmParaMuitosEmGradesComOsSeusItensDentro)
{
    QTabWidget *guias = nullptr;
    bool criadas = false;
    const auto nomes = Montar(QStringLiteral("Plena"), guias, criadas);
    QStringList tabelas;
    for (const auto &n : nomes)
        tabelas << n.first + u':' + n.second->objectName();
    // "1-n" before "1-1", then by title; an item's own items right after it.
    EXPECT_EQ(tabelas, (QStringList{QStringLiteral("EtapaExemplo:gdDeEtapaExemplo"), QStringLiteral("Material:gdDeMaterial"),
                                    QStringLiteral("Contato:sbContato"), QStringLiteral("Endereco:sbEndereco")}));
    // An assertion that stops the test, because the lines below dereference guias. It started as
    // null, so a value here came from the engine.
    ASSERT_TRUE(guias);
    EXPECT_TRUE(criadas);
    EXPECT_EQ(guias->objectName(), QStringLiteral("pgInfo"));
    EXPECT_EQ(guias->tabText(0), QStringLiteral("Principal"));
    QStringList legendas;
    // Counting starts at 1 because tab 0 is "Principal". The "1-n" tables add no tab: two grids
    // and two tabs account for the four containers.
    for (int i = 1; i < guias->count(); ++i)
        legendas << guias->tabText(i);
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("Contatos"), QStringLiteral("Endereço")}));
    EXPECT_TRUE(qobject_cast<ui::DatasetGrid *>(nomes[0].second));
    EXPECT_TRUE(qobject_cast<ui::DatasetGrid *>(nomes[1].second));
    // Passes when Material's grid lies anywhere inside EtapaExemplo's, or when its parent control
    // is something other than base. It fails when the grid sits directly on base without being
    // nested.
    EXPECT_TRUE(nomes[0].second->isAncestorOf(nomes[1].second) || ui::parentControl(nomes[1].second) != base)
        << "the items' grid beside its master's";
}

TEST_F(TabelasRelacionadas, ModosDeInicioEscolhemOsItensEUmModoInvalidoEhRecusado)
{
    QTabWidget *guias = nullptr;
    bool criadas = false;
    // This mode leaves out EtapaExemplo, and Material goes with it although it is not a direct
    // item of Frente. Contato precedes Endereco by title.
    auto nomes = Montar(QStringLiteral("Incluir só 1-1"), guias, criadas);
    ASSERT_EQ(nomes.size(), 2);
    EXPECT_EQ(nomes[0].first, QStringLiteral("Contato"));
    EXPECT_EQ(nomes[1].first, QStringLiteral("Endereco"));

    // The row goes in after the engine has started and built once, so the error below also shows
    // that a later build sees the new row.
    Criar(QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, TITULO, CHAVE, ITEM_DE, ITEM_CHAVE, ITEM_MODO) "
                         "VALUES (6, 'Foto', 'Fotos', 'idFoto', 'Frente', 'fkFrente', 'n-n');"));
    QTabWidget *outras = nullptr;
    try {
        // Either call may be the one that throws; the failure is recorded if both return. A fresh
        // pointer keeps the tabs of the first build out of these.
        Montar(QStringLiteral("Incluir só 1-n"), outras, criadas);
        Montar(QStringLiteral("Plena"), outras, criadas);
        ADD_FAILURE() << "an unknown relationship was built";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Tabela 'Foto' item de 'Frente' está com o modo de relacionamento inválido, deve ser '1-1' ou '1-n'"));
    }
}

}
