// The road an administrator's field takes onto a live record window: its column, its
// control on the panel a "Campo editado" row names, its assumed value on a new record.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/core/Excecoes.h"
#include "JanelasDeTeste.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

using testes_custom::TEdicaoFrente;

class CamposNaJanela : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base fixture comes first because Criar and the queries below use the connections of
        // ModuloDados.
        ModuloConectado::SetUp();
        // Tipo is placed with Ordem 20 before Cor is placed with Ordem 10, so insertion order and
        // panel order differ. Cor has assumed values alone; Tipo has them and a lookup query as
        // well, which is what the two kinds of test below need.
        Criar(QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (1, 'Frente', 'idFrente');"
                             "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, ValoresAssumidos, Ordem) "
                             "VALUES ('Frente', 'Cor', 'Cor da frente', 'C', 10, 0, 'A,B,C', 1);"
                             "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, Ordem) "
                             "VALUES ('Frente', 'Valor', 'Valor', 'N', 15, 2, 2);"
                             "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, ValoresAssumidos, LookupQuery, Ordem) "
                             "VALUES ('Frente', 'Tipo', 'Tipo da frente', 'C', 10, 0, 'A,B', 'select Descricao, Sigla from Cores', 3);"
                             "INSERT INTO FormAgr (fkPrgAgr, Painel, Nome, Parametros, Ordem) "
                             "VALUES (5, 'pnDados', 'Campo editado', 'Tabela=Frente,Campo=Tipo', 20);"
                             "INSERT INTO PrgAgr (idPrgAgr, Nome, Titulo, Linguagem, Tipo, Status) "
                             "VALUES (5, 'EdicaoFrente', 'Frentes', 'VCL', 'Tela', 'Ativo');"
                             "INSERT INTO FormAgr (fkPrgAgr, Painel, Nome, Parametros, Ordem) "
                             "VALUES (5, 'pnDados', 'Campo editado', 'Tabela=Frente,Campo=Cor', 10);"));
        // Made without Cor, Valor and Tipo: the loop at the end of this method adds those columns
        // through the engine, as a customised field would get them.
        ModuloDados->Empresa.execute(QStringLiteral("create table Frente (idFrente integer identity primary key, Nome nvarchar(30) null)"));
        // The columns as the field editor makes them.
        ModuloDados->Empresa.execute(QStringLiteral("create table Cores (Sigla nvarchar(10) null, Descricao nvarchar(30) null)"));
        // The lookup knows A and B, the same values Tipo assumes, so the Z typed in a test below
        // is in neither.
        ModuloDados->Empresa.execute(QStringLiteral("insert into Cores (Sigla, Descricao) values ('A', 'Azul')"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into Cores (Sigla, Descricao) values ('B', 'Branco')"));
        // AtualizarColunaFisica takes the query standing on the CampoAgr row of the field, so each
        // field gets its own query, opened on its one row.
        for (const char *campo : {"Cor", "Valor", "Tipo"}) {
            db::Dataset q(QStringLiteral("qryCampoAgr"));
            q.setConnection(&ModuloDados->EmpresaAdm);
            q.setSql(QStringLiteral("select * from CampoAgr where Tabela = 'Frente' and Nome = :nome"));
            q.paramByName(QStringLiteral("nome")).setValue(QString::fromLatin1(campo));
            q.open();
            // An empty string means success, otherwise the text is shown in the failure. A fatal
            // failure in SetUp makes the test framework skip the test body, so no test runs on a
            // table that lacks a column.
            ASSERT_EQ(TLibCamposAgregados::AtualizarColunaFisica(q), QString());
        }
    }
};

TEST_F(CamposNaJanela, CorNoPainelComSeuRotuloSuaListaESeuValorInicial)
{
    // The 5 is the idPrgAgr of the routine whose FormAgr rows place the fields.
    TEdicaoFrente janela(5);
    janela.show();
    // Names made by the engine join the field and its entity: Cor of Frente gives edDeCorEmFrente
    // for the control and the same with lbDa in front, capitalised, for its label.
    auto *rotulo = janela.findChild<QLabel *>(QStringLiteral("lbDaEdDeCorEmFrente"));
    ASSERT_TRUE(rotulo);
    EXPECT_EQ(rotulo->text(), QStringLiteral("Cor da frente"));
    QWidget *combo = janela.findChild<QWidget *>(QStringLiteral("edDeCorEmFrente"));
    ASSERT_TRUE(combo);
    // The assumed values A,B,C turn the edit into a combo box. The class is compared by its name,
    // so the test needs no header of that control.
    EXPECT_EQ(QString::fromLatin1(combo->metaObject()->className()), QStringLiteral("TwwDBComboBox"));
    EXPECT_EQ(combo->parentWidget(), janela.pnDados);
    // The record the window opened on came before the customisation; the next new one gets
    // the field's first assumed value.
    ASSERT_TRUE(janela.btnIncluir);
    // The assumed value is set on insertion, so the test has to ask for a new record. The first of
    // A,B,C is expected.
    janela.btnIncluir->click();
    ASSERT_TRUE(janela.TabelaEdicao.state() == db::DatasetState::Insert);
    EXPECT_EQ(janela.TabelaEdicao.fieldByName(QStringLiteral("Cor")).asString(), QStringLiteral("A"));
}

TEST_F(CamposNaJanela, CampoComPesquisaRecusaValorVazioEUmQueAPesquisaNaoTem)
{
    TEdicaoFrente janela(5);
    janela.show();
    // The assumed values are offered as the list; the lookup checks what is typed.
    ASSERT_TRUE(janela.findChild<QWidget *>(QStringLiteral("edDeTipoEmFrente")));
    janela.btnIncluir->click();
    db::Field &tipo = janela.TabelaEdicao.fieldByName(QStringLiteral("Tipo"));
    // The initial value goes through although the lookup guards the field: A is both the first
    // assumed value and a Sigla in Cores.
    EXPECT_EQ(tipo.asString(), QStringLiteral("A"));
    try {
        tipo.setValue(QString());
        // ADD_FAILURE records the failure and goes on without throwing, so the catch below sees
        // just what setValue threw.
        ADD_FAILURE() << "an empty value was taken";
    } catch (const std::exception &e) {
        // An empty value and an unknown one have different messages, both with the field's title
        // and not its column name, so each text is compared in full.
        EXPECT_EQ(MensagemDaExcecao(e), QStringLiteral("Você deve selecionar um valor para o campo 'Tipo da frente' da tabela 'Frente'"));
    }
    try {
        tipo.setValue(QStringLiteral("Z"));
        ADD_FAILURE() << "a value the lookup does not have was taken";
    } catch (const std::exception &e) {
        EXPECT_EQ(MensagemDaExcecao(e), QStringLiteral("Valor informado no campo 'Tipo da frente' da tabela 'Frente' é inválido"));
    }
    // After two refusals the field still takes a value the lookup has.
    tipo.setValue(QStringLiteral("B"));
    EXPECT_EQ(tipo.asString(), QStringLiteral("B"));
}

// An SQL procedure this database cannot run: a window whose entity has one active is closed
// with the reason, never left open to save without it.
TEST_F(CamposNaJanela, EntidadeComProcedimentoVinculadoAtivoFechaAJanela)
{
    // The procedure is tied to the window by its Tabela, Frente, and not by the routine number. It
    // must be stored before the window is built and shown.
    Criar(QStringLiteral("INSERT INTO PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, Tabela, Status) "
                         "VALUES (6, 'ValidarFrente', 'SQL', 'Validação', 'Frente', 'Ativo');"));
    // The window may be deleted while it closes. QPointer then turns null, so the checks below do
    // not touch a dead object.
    QPointer<TEdicaoFrente> janela = new TEdicaoFrente(5);
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->show();
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("ValidarFrente"))) << presenter.texts().join(u'\n').toStdString();
    QCoreApplication::processEvents();
    // Deletions asked for with deleteLater are not delivered by processEvents, so they are sent
    // here by their event type. The window must by now be gone or hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!janela || !janela->isVisible());
    // Frees the window if it was merely hidden; deleting null does nothing.
    delete janela.data();
}

}
