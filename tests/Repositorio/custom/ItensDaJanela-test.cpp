// A customised record window over a table with an item table: the entity's item dataset is
// the window's own detail, or one the window links and saves with its master, in its
// transaction and once.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "JanelasDeTeste.h"

#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace {

using testes_custom::Contar;

// Checks how the items of a customised table join a record window and are saved with it. The
// window class edits Frente and, if asked, brings a detail of its own for EtapaExemplo; otherwise
// the entity supplies one. The fixture registers EtapaExemplo as an item of Frente, and the tests
// take the entity from the shown window, type items into its dataset and save through the window.
// Results are then counted in the database, since what is in the datasets may not be stored yet.
class TEdicaoFrenteComEtapas : public testes_custom::TEdicaoFrente {
public:
    // `comEtapas`: the window has a detail of its own for the item table.
    TEdicaoFrenteComEtapas(int rotina, bool comEtapas) : TEdicaoFrente(rotina, QStringLiteral("EdicaoDeFrente"), 0)
    {
        if (comEtapas) {
            qryEtapa.setTag(0);
            // Posted items stay in memory until the window saves. They are typed before a new
            // master has the key they must point to.
            qryEtapa.setLockType(db::LockType::BatchOptimistic);
            qryEtapa.setConnection(&ModuloDados->Empresa);
            qryEtapa.setSql(QStringLiteral("select * from EtapaExemplo where fkFrente=:idFrente order by idEtapa"));
            qryEtapa.setMasterSource(&dtsTabelaEdicao);
            AdicionarComponente(qryEtapa);
            AdicionarComponente(dtsEtapa);
            // The master opens first because the detail's :idFrente takes its value from the
            // master's current record.
            TabelaEdicao.open();
            qryEtapa.open();
        }
        // Comes last, when a detail of the window's own is already registered as a component and
        // open.
        Iniciar();
    }
    // The dataset members die before the QObject base would delete the child widgets. Deleting the
    // children here means none of them outlives a dataset it uses.
    ~TEdicaoFrenteComEtapas() override { qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly)); }
    // Lets a test act, or throw, at the point where the window has written its record; left empty
    // it does nothing.
    std::function<void()> aposGravar;
    void AposGravarRegistro() override
    {
        if (aposGravar)
            aposGravar();
    }

    db::Dataset qryEtapa{QStringLiteral("qryEtapa")};
    db::DataSource dtsEtapa{&qryEtapa};
};

class ItensDaJanela : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        // ITEM_DE and ITEM_CHAVE are what tie EtapaExemplo to Frente through fkFrente. The
        // routine's number 5 and its name are the ones the test windows are built with.
        Criar(QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, TITULO, CHAVE) VALUES (1, 'Frente', 'Frentes', 'idFrente');"
                             "INSERT INTO TabAgr (NUMERO, NOME, TITULO, CHAVE, ITEM_DE, ITEM_CHAVE, ITEM_MODO) "
                             "VALUES (2, 'EtapaExemplo', 'Etapas', 'idEtapa', 'Frente', 'fkFrente', '1-n');"
                             "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, Ordem) VALUES "
                             "('EtapaExemplo', 'Descricao', 'Descrição', 'C', 40, 0, 1);"
                             "INSERT INTO PrgAgr (idPrgAgr, Nome, Titulo, Linguagem, Tipo, Status) "
                             "VALUES (5, 'EdicaoDeFrente', 'Frentes', 'VCL', 'Tela', 'Ativo');"));
        ModuloDados->Empresa.execute(QStringLiteral("create table Frente (idFrente integer identity primary key, Nome nvarchar(30) null)"));
        ModuloDados->Empresa.execute(QStringLiteral(
            "create table EtapaExemplo (idEtapa integer identity primary key, fkFrente int null, Descricao nvarchar(40) null, "
            "Quantidade int null)"));
    }
};

TEST_F(ItensDaJanela, ItemDigitadoGravaUmaVezComAChaveDoMestreNaTransacaoDaJanela)
{
    for (bool comEtapas : {false, true}) {
        SCOPED_TRACE(comEtapas ? "the window's own detail" : "a detail the entity gives the window");
        // The checks compare whole-table counts, so each pass has to start with both tables empty.
        Criar(QStringLiteral("DELETE FROM EtapaExemplo; DELETE FROM Frente;"));
        TEdicaoFrenteComEtapas janela(5, comEtapas);
        janela.show();
        TObjTabela *entidade = janela.findChild<TObjTabela *>();
        ASSERT_TRUE(entidade);
        db::Dataset *etapa = entidade->ObterDataSetDaTabela(QStringLiteral("EtapaExemplo"));
        ASSERT_TRUE(etapa);
        EXPECT_EQ(entidade->DataSetsDeItens().size(), 1);
        if (comEtapas)
            EXPECT_EQ(etapa, &janela.qryEtapa);
        EXPECT_EQ(etapa->lockType(), db::LockType::BatchOptimistic);
        // True in both passes: a detail supplied by the entity is linked to the window's own
        // master source too.
        EXPECT_EQ(etapa->masterSource(), &janela.dtsTabelaEdicao);
        EXPECT_EQ(std::count(janela.Detalhes.begin(), janela.Detalhes.end(), etapa), 1) << "the window saves it, once";

        // A failure after the items were written takes them back with the master.
        janela.btnIncluir->click();
        ASSERT_EQ(janela.TabelaEdicao.state(), db::DatasetState::Insert);
        janela.TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Ponte"));
        etapa->append();
        etapa->fieldByName(QStringLiteral("Descricao")).setValue(QStringLiteral("Fundação"));
        // Goes no further than the batch; the master has not been written and has no key to give
        // the item.
        etapa->post();
        janela.aposGravar = [] { throw EErro(QStringLiteral("recusado")); };
        QString mensagem;
        // The exception does not leave the call: its text comes back in `mensagem`.
        janela.GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_EQ(mensagem, QStringLiteral("recusado"));
        EXPECT_EQ(Contar(QStringLiteral("Frente")), 0);
        EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo")), 0);
        // The typed item is still there for the next try.
        EXPECT_EQ(etapa->recordCount(), 1);

        janela.aposGravar = nullptr;
        // Saves the same window again without typing anything, so the one stored item is the one
        // kept from the failed attempt.
        janela.GravarRegistro(false, mensagem, nullptr, true);
        EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
        EXPECT_EQ(Contar(QStringLiteral("Frente")), 1);
        EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo")), 1);
        // The text goes in after the table name, which allows a join. A match means the item
        // received the key the database gave the master, not just that both rows exist.
        EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo e join Frente o on o.idFrente = e.fkFrente where o.Nome = 'Ponte' and "
                                        "e.Descricao = 'Fundação'")),
                  1);
    }
}

TEST_F(ItensDaJanela, EntidadeQueSaiAntesDaJanelaTiraSeusItensDaLista)
{
    TEdicaoFrenteComEtapas janela(5, false);
    janela.show();
    // A QPointer turns null by itself when the entity is deleted, so it never points to a dead
    // object.
    QPointer<TObjTabela> entidade = janela.findChild<TObjTabela *>();
    ASSERT_TRUE(entidade);
    const size_t detalhes = janela.Detalhes.size();
    ASSERT_GE(detalhes, 1u);
    delete entidade.data();
    EXPECT_EQ(janela.Detalhes.size(), detalhes - 1);
    // The two lists go together entry by entry, so removing a detail has to shorten both.
    EXPECT_EQ(janela.FontesDosDetalhes.size(), janela.Detalhes.size());
    // The window still saves its record without it.
    janela.btnIncluir->click();
    janela.TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Escola"));
    QString mensagem;
    janela.GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("Frente where Nome = 'Escola'")), 1);
}

TEST_F(ItensDaJanela, EntidadeDeUmaRotinaNaoTomaADaJanelaQueTotalizaOsSeusItens)
{
    TEdicaoFrenteComEtapas janela(5, true);
    janela.show();
    auto *motor = qobject_cast<TLibCamposAgregados *>(janela.LibCamposAgregados);
    ASSERT_TRUE(motor);
    TObjTabela *daJanela = motor->ObjTabela();
    ASSERT_TRUE(daJanela);
    // One a routine of the window creates has its own record and items.
    TObjTabela *daRotina = TObjTabela::CriarEntidadeDoScript(QStringLiteral("Frente"), &janela);
    EXPECT_EQ(daRotina->parent(), &janela);
    EXPECT_EQ(motor->ObjTabela(), daJanela);
    // A master and an item dataset of its own, so moving or editing in the routine's entity leaves
    // the operator's record alone.
    EXPECT_NE(daRotina->DataSetMestre(), &janela.TabelaEdicao);
    EXPECT_NE(daRotina->ObterDataSetDaTabela(QStringLiteral("EtapaExemplo")), &janela.qryEtapa);

    for (int quantidade : {2, 3}) {
        janela.qryEtapa.append();
        janela.qryEtapa.fieldByName(QStringLiteral("Quantidade")).setValue(quantidade);
        janela.qryEtapa.post();
    }
    // The window's routine totals the items of the window's entity.
    auto *rotina = new TCompiladorPascal(&janela);
    // 2 + 3 from rows posted to the batch and not yet stored, so the total is taken from the
    // window's dataset and neither from the database nor from the other entity.
    EXPECT_EQ(rotina->AvaliarExpressao(QStringLiteral("ObterTotalDaColuna('EtapaExemplo', 'Quantidade')")).toInt(), 5);
    // The condition leaves out the 3, so the largest value remaining is 2.
    EXPECT_EQ(rotina->AvaliarExpressao(QStringLiteral("ObterMaiorValorDaColuna('EtapaExemplo', 'Quantidade', 'Quantidade < 3')")).toInt(), 2);
}

}
