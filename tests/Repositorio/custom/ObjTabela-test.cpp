// An entity with its item tables: items follow the master, take its key, and save with it or not at all.
#include "Repositorio/custom/ObjTabela.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/custom/LibCamposAgregados.h"

#include <memory>

namespace {

using testes_custom::Contar;

// Fixture for an entity with one master table, Frente, and two item tables, EtapaExemplo and
// Endereco, both tied to it by fkFrente. SetUp builds empty tables and their field definitions, so
// a test that needs rows inserts its own before calling Abrir.
class Entidade : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Rua is the one NOT NULL column among the three tables. The save test relies on it to
        // make the last table fail after the other two are acceptable.
        Criar(testes_custom::TabelasDaFrente() + QStringLiteral(
            "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, Ordem) VALUES "
            "('Frente', 'Nome', 'Nome', 'C', 40, 0, 1), ('EtapaExemplo', 'Descricao', 'Descrição', 'C', 40, 0, 1), "
            "('Endereco', 'Cep', 'CEP', 'C', 9, 0, 1), ('Endereco', 'Rua', 'Rua', 'C', 40, 0, 2);"
            "CREATE TABLE Frente (idFrente INTEGER PRIMARY KEY AUTOINCREMENT, Nome VARCHAR(40));"
            "CREATE TABLE EtapaExemplo (idEtapa INTEGER PRIMARY KEY AUTOINCREMENT, fkFrente INT, Descricao VARCHAR(40));"
            "CREATE TABLE Endereco (idEndereco INTEGER PRIMARY KEY AUTOINCREMENT, fkFrente INT, Cep VARCHAR(9), "
            "Rua VARCHAR(40) NOT NULL);"));
    }

    // The caller owns the returned entity. etapa and endereco are looked up in it and never
    // released here, so they are to be used only while the returned pointer is held.
    std::unique_ptr<TObjTabela> Abrir()
    {
        std::unique_ptr<TObjTabela> e(TObjTabela::CriarEntidade(QStringLiteral("Frente"), nullptr));
        etapa = e->ObterDataSetDaTabela(QStringLiteral("EtapaExemplo"));
        endereco = e->ObterDataSetDaTabela(QStringLiteral("Endereco"));
        return e;
    }

    db::Dataset *etapa = nullptr;
    db::Dataset *endereco = nullptr;
};

TEST_F(Entidade, ItensSeguemALinhaDoMestre)
{
    // Master 1 gets two stages and no address, master 2 one of each, so moving from one to the
    // other must change both item counts: 2 and 0, then 1 and 1.
    Criar(QStringLiteral("INSERT INTO Frente (idFrente, Nome) VALUES (1, 'Ponte'), (2, 'Escola');"
                         "INSERT INTO EtapaExemplo (fkFrente, Descricao) VALUES (1, 'Fundação'), (1, 'Pilares'), (2, 'Telhado');"
                         "INSERT INTO Endereco (fkFrente, Rua) VALUES (2, 'Rua A');"));
    auto e = Abrir();
    ASSERT_TRUE(etapa && endereco);
    EXPECT_EQ(ExtrairTabelaDoSQL(e->DataSetMestre()->sqlText()), QStringLiteral("Frente"));
    EXPECT_TRUE(e->ObterInfoTab(QStringLiteral("Frente")));
    EXPECT_TRUE(e->ObterInfoTabDoDataSet(*e->DataSetMestre()));
    EXPECT_TRUE(e->ObterInfoTabDoDataSet(*etapa));
    QStringList tabelas;
    e->ListarTabelas(tabelas);
    // The master comes first and the items follow. ListaDeTabelas keeps the same order with each
    // name in quotes.
    EXPECT_EQ(tabelas.join(u',').toStdString(), "Frente,EtapaExemplo,Endereco");
    EXPECT_EQ(e->ListaDeTabelas().toStdString(), "'Frente','EtapaExemplo','Endereco'");
    QList<db::Dataset *> itens;
    e->ObterItensDoDataSet(*e->DataSetMestre(), itens);
    // Two, because the master itself is not counted among its items.
    EXPECT_EQ(itens.size(), 2);
    EXPECT_TRUE(etapa->sqlText().contains(QStringLiteral("order by")));

    ASSERT_TRUE(e->Localizar(1));
    EXPECT_EQ(etapa->recordCount(), 2);
    EXPECT_EQ(endereco->recordCount(), 0);
    ASSERT_TRUE(e->Localizar(2));
    EXPECT_EQ(etapa->recordCount(), 1);
    EXPECT_EQ(etapa->fieldByName(QStringLiteral("Descricao")).asString(), QStringLiteral("Telhado"));
    EXPECT_EQ(endereco->fieldByName(QStringLiteral("Rua")).asString(), QStringLiteral("Rua A"));
    // No row has key 9. The master stays open, and the items must empty instead of still showing
    // the single stage of master 2.
    EXPECT_FALSE(e->Localizar(9));
    EXPECT_TRUE(e->DataSetMestre()->isActive());
    EXPECT_EQ(etapa->recordCount(), 0);
}

TEST_F(Entidade, ItemDeMestreNovoPedeUmCampoEDepoisGravaOMestreAntes)
{
    auto e = Abrir();
    // Generated keys start at 1, so key 0 finds nothing and leaves the entity ready for a new
    // master row.
    e->Localizar(0);
    db::Dataset &frente = *e->DataSetMestre();
    frente.append();
    e->AtualizarValoresBase();
    etapa->append();
    etapa->fieldByName(QStringLiteral("Descricao")).setValue(QStringLiteral("Fundação"));
    // A try block is used because the text of the error matters too. FAIL ends the test if the
    // post goes through.
    try {
        etapa->post();
        FAIL() << "item gravado sem nada no mestre";
    } catch (const EErro &erro) {
        EXPECT_EQ(erro.Mensagem(), QStringLiteral("Nenhum campo na tabela 'Frentes' foi preenchido, para continuar é "
                                                  "necessário preencher pelo menos um campo"));
    }
    // The refused item is still being inserted, which is what lets the same row be posted again
    // below once the master has a value.
    EXPECT_EQ(etapa->state(), db::DatasetState::Insert);
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 0);

    frente.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Ponte"));
    // Only the item is posted here. The master must be written first, since fkFrente needs the key
    // that the database generates for it.
    etapa->post();
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 1);
    const int chave = frente.fieldByName(QStringLiteral("idFrente")).asInteger();
    EXPECT_GT(chave, 0);
    EXPECT_EQ(etapa->fieldByName(QStringLiteral("fkFrente")).asInteger(), chave);
    // The text given to Contar carries a condition after the table name, so only stages tied to
    // this master are counted.
    EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo where fkFrente = ") + QString::number(chave)), 1);
}

TEST_F(Entidade, GravarCancelaItemVazioEFalhaNoSegundoItemNaoDeixaNadaGravado)
{
    auto e = Abrir();
    e->Localizar(0);
    db::Dataset &frente = *e->DataSetMestre();
    frente.append();
    frente.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Ponte"));
    etapa->append();
    etapa->fieldByName(QStringLiteral("Descricao")).setValue(QStringLiteral("Fundação"));
    endereco->append();
    endereco->fieldByName(QStringLiteral("Cep")).setValue(QStringLiteral("01000-000")); // Rua is required
    EXPECT_TRUE(e->FoiModificado());
    // Master and stage are valid by themselves and only the address fails. Three zero counts
    // therefore show that the whole save was undone, not just the address.
    EXPECT_ANY_THROW(e->Gravar());
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 0);
    EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo")), 0);
    EXPECT_EQ(Contar(QStringLiteral("Endereco")), 0);
    // The typed values stay on screen, without the keys the rollback took back.
    EXPECT_EQ(frente.state(), db::DatasetState::Insert);
    EXPECT_EQ(frente.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Ponte"));
    EXPECT_TRUE(frente.fieldByName(QStringLiteral("idFrente")).isNull());
    EXPECT_EQ(etapa->state(), db::DatasetState::Insert);
    EXPECT_EQ(etapa->fieldByName(QStringLiteral("Descricao")).asString(), QStringLiteral("Fundação"));
    EXPECT_TRUE(etapa->fieldByName(QStringLiteral("fkFrente")).isNull());
    EXPECT_EQ(endereco->fieldByName(QStringLiteral("Cep")).asString(), QStringLiteral("01000-000"));

    // Emptied, the address is cancelled instead of posted, and the rest saves.
    endereco->cancel();
    // This new row has no value at all. Posting it would fail on Rua, so a Gravar that returns,
    // with the dataset back in Browse, shows that the row was dropped.
    endereco->append();
    e->Gravar();
    EXPECT_EQ(endereco->state(), db::DatasetState::Browse);
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 1);
    EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo")), 1);
    EXPECT_EQ(Contar(QStringLiteral("Endereco")), 0);
    EXPECT_FALSE(e->FoiModificado());
}

TEST_F(Entidade, ExcluirApagaOsItensEOMestre)
{
    Criar(QStringLiteral("INSERT INTO Frente (idFrente, Nome) VALUES (1, 'Ponte'), (2, 'Escola');"
                         "INSERT INTO EtapaExemplo (fkFrente, Descricao) VALUES (1, 'Fundação'), (1, 'Pilares'), (2, 'Telhado');"
                         "INSERT INTO Endereco (fkFrente, Rua) VALUES (1, 'Rua A');"));
    auto e = Abrir();
    // Excluir takes no key and works on the current master, so the row has to be located first.
    // What remains belongs to master 2: one Frente and the stage 'Telhado'.
    ASSERT_TRUE(e->Localizar(1));
    e->Excluir();
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 1);
    EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo")), 1);
    EXPECT_EQ(Contar(QStringLiteral("Endereco")), 0);
}

TEST_F(Entidade, TabelaSemChaveOuProtegidaNaoAbre)
{
    // Avulsa is registered without a key. Anexo is an item of Frente, also without a key, so
    // opening Frente has to fail with a message that names the item and not the master.
    Criar(QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, TITULO) VALUES (7, 'Avulsa', 'Avulsa');"
                         "CREATE TABLE Avulsa (Nome VARCHAR(10));"
                         "INSERT INTO TabAgr (NUMERO, NOME, TITULO, ITEM_DE, ITEM_CHAVE, ITEM_MODO) "
                         "VALUES (8, 'Anexo', 'Anexos', 'Frente', 'fkFrente', '1-n');"));
    const struct {
        QString tabela, mensagem;
    } casos[] = {
        {QStringLiteral("Avulsa"), QStringLiteral("Campo chave não foi definido para a tabela 'Avulsa'")},
        {QStringLiteral("Frente"), QStringLiteral("Campo chave não foi definido para a tabela 'Anexo'")},
        {QStringLiteral("TabAgr"), QStringLiteral("A tabela 'TabAgr' não pode ser aberta como entidade")},
    };
    for (const auto &caso : casos) {
        try {
            // An entity that opens by mistake is deleted at once, and ADD_FAILURE, unlike FAIL,
            // lets the remaining cases run.
            delete TObjTabela::CriarEntidade(caso.tabela, nullptr);
            ADD_FAILURE() << caso.tabela.toStdString();
        } catch (const EErro &erro) {
            EXPECT_EQ(erro.Mensagem(), caso.mensagem);
        }
    }
}

}
