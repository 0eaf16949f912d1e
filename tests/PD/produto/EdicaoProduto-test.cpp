// The product register on a real company database, on either engine: the number and the works
// code it draws, its refusals, the copy of a product, the asset question, a save that fails
// half-way, the window opened by name and from the menu.
#include "PD/produto/EdicaoProduto.h"

#include "PD/RegistroPD.h"
#include "PD/produto/AbasDoProduto.h"
#include "PD/produto/AbasDoProdutoRegistradas.h"
#include "assets/EdicaoBensTaxas.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "PD/produto/NumeracaoDeInsumos.h"
#include "PD/produto/RegrasDoProduto.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "database/procedures/Numeracao.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace produto_teste {

// Runs the product editor against a company database that the base fixture connects, skipping the
// test where it cannot. A test fills the editor's dataset as an operator would, saves it, and then
// reads the tables with plain SQL, so what is checked is what reached the database and not what
// the window still holds. Questions to the operator are answered by the recording presenter, and
// modal windows by a scoped runner. The connection, the registry of tab fillers and the open
// windows are shared by the whole process, so tests and teardown have to put them back.
class ProdutoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // Registered ahead of the base SetUp, so the numbering procedures are already known when
        // the base fixture sets up the company database.
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before the data module is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Closing and opening runs the query again, so the parameters come from this test's
        // database and not from an earlier opening.
        ModuloDados->ParametrosEmpresa.close();
        ModuloDados->ParametrosEmpresa.open();
    }
    void TearDown() override
    {
        // topLevelWidgets returns a list of its own, so deleting inside the loop does not disturb
        // the iteration. Editors built on a test's stack are gone by now; one opened from the menu
        // can remain when an ASSERT ends the test before its delete.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TEdicaoProduto *>(w))
                delete w;
        // the menu's items make the shared lookups, which stand on this data module
        LiberarMDConsultas();
        // Comes last because the editors and shared lookups released above depend on the data
        // module.
        ModuloConectado::TearDown();
    }
    // Gives the first column of the first row through a separate read-only dataset, so an editor's
    // unsaved values do not show. No row gives an invalid QVariant, which converts to 0 or an
    // empty string; a missing row and a null therefore look alike to toInt and toString.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The argument is pasted after "from", so it can carry a condition as well as a table, as in
    // "REFFOR where NUMREF = 40".
    static int Contar(const QString &sql) { return Valor(QStringLiteral("select count(*) from ") + sql).toInt(); }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // Returns the message the save hands back. Tests read an empty one as saved and otherwise
    // compare the text of the refusal.
    static QString Gravar(TEdicaoProduto &e)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
    // Fills the four fields whose absence RecusasAntesDeGravar shows to be refused. The dataset
    // must already be in insert or edit. It writes 'G' to Tipo, so a test that needs another type
    // has to set it after this call.
    static void Preencher(TEdicaoProduto &e, const QString &ident)
    {
        const std::pair<const char *, QString> campos[] = {{"IDENT", ident},
                                                            {"Tipo", QStringLiteral("G")},
                                                            {"UNIDADE", QStringLiteral("UN")},
                                                            {"TIPREF", QStringLiteral("01")}};
        for (const auto &[campo, valor] : campos)
            e.TabelaEdicao.fieldByName(QString::fromLatin1(campo)).setValue(valor);
    }
    // Types the number into the key control and runs its search. A number found in REF loads that
    // product; an unknown one, such as 500 in the first test, leaves the editor inserting.
    static void Carregar(TEdicaoProduto &e, int numref)
    {
        e.edtNumref->setText(QString::number(numref));
        e.edtNumref->BuscarRegistro();
    }
    // Answers are queued before the action that asks, and the texts shown accumulate through the
    // test. As a fixture member it starts afresh for each test.
    ui::RecordingPresenter presenter;
};

// The first product is saved without a number and gets a positive one from the numbering; the
// second is started by typing 500, which REF lacks, and must keep that number.
TEST_F(ProdutoNoBanco, NumeroVazioDaNumeracaoDigitadoFica)
{
    TEdicaoProduto e;
    EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Produto: Edição"));
    e.btnIncluirClick();
    Preencher(e, QStringLiteral("Parafuso"));
    QString m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    const int numerado = Valor(QStringLiteral("select NUMREF from REF where IDENT = 'Parafuso'")).toInt();
    EXPECT_GT(numerado, 0);

    Carregar(e, 500);
    ASSERT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
    Preencher(e, QStringLiteral("Porca"));
    m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select IDENT from REF where NUMREF = 500")).toString(), QStringLiteral("Porca"));
    EXPECT_EQ(Contar(QStringLiteral("REF")), 2);
}

// Each refusal names what is missing and saves nothing; blanks are content.
TEST_F(ProdutoNoBanco, RecusasAntesDeGravar)
{
    struct Caso {
        const char *campo;
        const char *valor;
        const char *mensagem;
    };
    // Preencher has filled every required field before a row overwrites one, so each refusal has a
    // single cause. The last row works the other way round: a value is given while the code that
    // must go with it is missing.
    const Caso casos[] = {
        {"IDENT", "", "Identificação do produto deve ser informada."},
        {"Tipo", "", "Tipo do produto deve ser informado."},
        {"UNIDADE", "", "Unidade do produto deve ser informada."},
        {"TIPREF", "", "Grupo do produto deve ser informado."},
        {"cTribNac", "010101", "Ao informar o código de tributação nacional é preciso informar também o código complementar do município."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campo);
        TEdicaoProduto e;
        e.btnIncluirClick();
        Preencher(e, QStringLiteral("Arruela"));
        e.TabelaEdicao.fieldByName(QString::fromLatin1(c.campo)).setValue(QString::fromUtf8(c.valor));
        EXPECT_EQ(Gravar(e), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(Contar(QStringLiteral("REF")), 0);
        // The refusal leaves the dataset inserting, so the operator can correct the field and save
        // again.
        EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
    }
    TEdicaoProduto e;
    e.btnIncluirClick();
    Preencher(e, QStringLiteral(" "));
    EXPECT_TRUE(Gravar(e).isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("REF")), 1);
}

// A works input without a code takes the next one of its class; a code given stays.
TEST_F(ProdutoNoBanco, CodigoDoInsumoDeObras)
{
    struct Caso {
        const char *existentes;
        const char *esperado;
    };
    // The code is the class followed by four digits, one above the highest in use: AB0041 gives
    // AB0042. CD0500 belongs to another class and does not count, and ABXYZ is passed over because
    // its tail is not a number. After AB9999 no four-digit number is left, so the product is saved
    // with an empty code.
    const Caso casos[] = {
        {"", "AB0001"},
        {"AB0041", "AB0042"},
        {"AB0041,CD0500", "AB0042"},
        {"AB9999", ""},
        {"AB0041,ABXYZ", "AB0042"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.existentes);
        Sql(QStringLiteral("delete from REF"));
        // The counter has to go along with the products. Left in place, it would lead the next
        // draw, and a case would continue from the previous one's code instead of from its own
        // rows.
        Sql(QStringLiteral("delete from NumeracaoCodigoInsumo"));
        int n = 100;
        // SkipEmptyParts makes the empty case insert nothing; without it a product with a blank
        // code would be added. The old products take numbers from 101 upwards.
        for (const QString &codigo : QString::fromLatin1(c.existentes).split(u',', Qt::SkipEmptyParts))
            Sql(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT) values (%1, '%2', 'Antigo')").arg(++n).arg(codigo));
        TEdicaoProduto e;
        e.SistemaSelecionado = QStringLiteral("OB");
        e.btnIncluirClick();
        Preencher(e, QStringLiteral("Cimento"));
        e.TabelaEdicao.fieldByName(QStringLiteral("ClassInsumo")).setValue(QStringLiteral("AB"));
        const QString m = Gravar(e);
        ASSERT_TRUE(m.isEmpty()) << m.toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select CODREF from REF where IDENT = 'Cimento'")).toString(), QString::fromLatin1(c.esperado));
    }
    // out of the works systems, and with a code typed, nothing is drawn
    Sql(QStringLiteral("delete from REF"));
    TEdicaoProduto e;
    e.btnIncluirClick();
    Preencher(e, QStringLiteral("Areia"));
    e.TabelaEdicao.fieldByName(QStringLiteral("ClassInsumo")).setValue(QStringLiteral("AB"));
    EXPECT_TRUE(Gravar(e).isEmpty());
    // The same editor now works in a system that does draw codes, so AB7777 surviving the save
    // shows that the typed code was respected.
    e.SistemaSelecionado = QStringLiteral("AO");
    e.btnIncluirClick();
    Preencher(e, QStringLiteral("Brita"));
    e.TabelaEdicao.fieldByName(QStringLiteral("ClassInsumo")).setValue(QStringLiteral("AB"));
    e.TabelaEdicao.fieldByName(QStringLiteral("CODREF")).setValue(QStringLiteral("AB7777"));
    EXPECT_TRUE(Gravar(e).isEmpty());
    EXPECT_TRUE(Valor(QStringLiteral("select CODREF from REF where IDENT = 'Areia'")).toString().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select CODREF from REF where IDENT = 'Brita'")).toString(), QStringLiteral("AB7777"));
}

// Another workstation draws a code between this one's reading and its move of the counter: this
// one reads again and takes the next code, so the two differ.
TEST_F(ProdutoNoBanco, DuasEstacoesTiramDoisCodigos)
{
    Sql(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT) values (1, 'AB0041', 'Antigo')"));
    // A second connection with the same connection string plays the other workstation, with its
    // own transaction.
    db::Connection outra(QStringLiteral("outraEstacao"));
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    QString daOutra;
    int leituras = 0;
    // The callback runs after the counter is read and before it is moved. Here both stations read
    // 41, the other commits 42, this one's move misses, and its second reading finds 42 and yields
    // 43.
    const QString desta = pd::SortearCodigoDeInsumo(ModuloDados->Empresa, QStringLiteral("AB"), [&] {
        // Interferes with the first reading alone. Drawing a code on each call would make this
        // station miss again every time it retried.
        if (++leituras > 1)
            return;
        outra.beginTransaction();
        daOutra = pd::SortearCodigoDeInsumo(outra, QStringLiteral("AB"));
        // Committed before the callback returns, so the pending move meets a counter that has
        // already changed.
        outra.commit();
    });
    outra.close();
    EXPECT_EQ(daOutra, QStringLiteral("AB0042"));
    EXPECT_EQ(desta, QStringLiteral("AB0043"));
    EXPECT_EQ(leituras, 2) << "read again after the miss";
    EXPECT_EQ(Valor(QStringLiteral("select Ultimo from NumeracaoCodigoInsumo where ClassInsumo = 'AB'")).toInt(), 43);
    // the counter now leads: the next one follows it
    EXPECT_EQ(pd::SortearCodigoDeInsumo(ModuloDados->Empresa, QStringLiteral("AB")), QStringLiteral("AB0044"));
    // Without a class there is nothing to number, and the result is an empty code.
    EXPECT_EQ(pd::SortearCodigoDeInsumo(ModuloDados->Empresa, QString()), QString());
}

// With the repeat box ticked, a new product starts from the loaded one's fields, suppliers and
// stock locations. The copy lives in the editor until the save, which gives it a number and writes
// the details under it.
TEST_F(ProdutoNoBanco, RepetirOsDadosNoNovoProduto)
{
    Sql(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT, UNIDADE, Tipo, TIPREF, VALORSERV) values (40, 'MESA', 'Mesa', 'UN', 'G', '01', 250)"));
    Sql(QStringLiteral("insert into REFFOR (NUMREF, FORNECEDOR, CODREF) values (40, 7, 'M-7'), (40, 8, 'M-8')"));
    Sql(QStringLiteral("insert into Estloc (LOCAL, NUMREF, Estmin, RESSUP, ESTMAX) values ('001', 40, 1, 2, 3), ('002', 40, 4, 5, 6), "
                       "('003', 40, 7, 8, 9)"));
    Sql(QStringLiteral("insert into BENS (NUMBEM, NUMREF) values (90, 40)"));
    TEdicaoProduto e;
    Carregar(e, 40);
    ASSERT_EQ(e.qryFornecedores.recordCount(), 2);
    e.chkRepetir->setChecked(true);
    e.btnIncluirProdutoClick();
    ASSERT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("CODREF")).asString(), QStringLiteral("MESA"));
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("IDENT")).asString(), QStringLiteral("Mesa"));
    EXPECT_DOUBLE_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("VALORSERV")).asFloat(), 250.0);
    // The source's number must not be carried over; null or a value not above zero means the copy
    // is still waiting for its own.
    EXPECT_TRUE(e.TabelaEdicao.fieldByName(QStringLiteral("NUMREF")).isNull() || e.TabelaEdicao.fieldByName(QStringLiteral("NUMREF")).asInteger() <= 0);
    EXPECT_EQ(e.qryFornecedores.recordCount(), 2);
    EXPECT_EQ(e.qryEstloc.recordCount(), 3);
    EXPECT_EQ(e.qryBens.recordCount(), 0) << "the asset stays with the source";
    // nothing saved yet, the source as it was
    EXPECT_EQ(Contar(QStringLiteral("REF")), 1);
    EXPECT_EQ(Contar(QStringLiteral("REFFOR")), 2);
    EXPECT_EQ(Contar(QStringLiteral("Estloc")), 3);

    const QString m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    // REF holds just the source and the copy, so excluding 40 finds the new number.
    const int copia = Valor(QStringLiteral("select NUMREF from REF where NUMREF <> 40")).toInt();
    EXPECT_GT(copia, 0);
    EXPECT_EQ(Valor(QStringLiteral("select CODREF from REF where NUMREF = %1").arg(copia)).toString(), QStringLiteral("MESA"));
    EXPECT_EQ(Contar(QStringLiteral("REFFOR where NUMREF = %1").arg(copia)), 2);
    EXPECT_EQ(Valor(QStringLiteral("select CODREF from REFFOR where NUMREF = %1 and FORNECEDOR = 8").arg(copia)).toString(), QStringLiteral("M-8"));
    EXPECT_EQ(Contar(QStringLiteral("Estloc where NUMREF = %1").arg(copia)), 3);
    // The last column of the last location is checked, so a copy that stopped early would show.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select ESTMAX from Estloc where NUMREF = %1 and LOCAL = '003'").arg(copia)).toDouble(), 9.0);
    EXPECT_EQ(Contar(QStringLiteral("REFFOR where NUMREF = 40")), 2);
    EXPECT_EQ(Contar(QStringLiteral("Estloc where NUMREF = 40")), 3);
    EXPECT_EQ(Contar(QStringLiteral("BENS")), 1);
}

// A type 'A' product with its asset changed to another type asks first; No leaves everything as
// it was, and the window in edit; Yes takes the asset away with the save.
TEST_F(ProdutoNoBanco, AtivoQueDeixaDeSerPerguntaPeloBem)
{
    Sql(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT, UNIDADE, Tipo, TIPREF) values (30, 'TRATOR', 'Trator', 'UN', 'A', '01')"));
    Sql(QStringLiteral("insert into BENS (NUMBEM, NUMREF) values (3, 30)"));
    TEdicaoProduto e;
    Carregar(e, 30);
    ASSERT_EQ(e.qryBens.recordCount(), 1);
    EXPECT_TRUE(e.AbaVisivel(QStringLiteral("Bem")));
    e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("G"));
    EXPECT_FALSE(e.AbaVisivel(QStringLiteral("Bem")));
    // Queued first because the question is asked and answered inside Gravar.
    presenter.answers << ui::ModalResult::No;
    Gravar(e);
    ASSERT_EQ(presenter.texts().size(), 1);
    EXPECT_TRUE(presenter.texts().front().startsWith(QString::fromUtf8("Você confirma a exclusão do bem vinculado a este produto ?")));
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from REF where NUMREF = 30")).toString(), QStringLiteral("A"));
    EXPECT_EQ(Contar(QStringLiteral("BENS")), 1);
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Edit);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("Tipo")).asString(), QStringLiteral("G"));

    // The type is still 'G' in the editor and the asset still exists, so the second save asks
    // again and needs an answer of its own.
    presenter.answers << ui::ModalResult::Yes;
    const QString m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from REF where NUMREF = 30")).toString(), QStringLiteral("G"));
    EXPECT_EQ(Contar(QStringLiteral("BENS")), 0);
}

// An asset-type product's asset record with its depreciation rates by validity: the rates
// window over the asset's rates; a new asset is numbered before its first rate, and the rates
// are saved with the product, the record's own columns too.
TEST_F(ProdutoNoBanco, TaxasDoBemPelaJanelaDeVigencias)
{
    // Must come before the editor is built, since fillers run as each editor is created; the
    // button looked up below sits on the page they fill.
    pd::RegistrarAbasDoProduto();
    Sql(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT, UNIDADE, Tipo, TIPREF) values (31, 'TORNO', 'Torno', 'UN', 'A', '01')"));
    TEdicaoProduto e;
    Carregar(e, 31);
    ASSERT_TRUE(e.AbaVisivel(QStringLiteral("Bem")));
    auto *botao = e.Aba(QStringLiteral("Bem"))->findChild<QPushButton *>(QStringLiteral("btnTaxadep"));
    ASSERT_NE(botao, nullptr);
    e.TabelaEdicao.edit();
    e.qryBens.append();
    e.qryBens.fieldByName(QStringLiteral("DESRESBEM")).setValue(QStringLiteral("Torno mecânico"));
    e.qryBens.fieldByName(QStringLiteral("VALAQS")).setValue(15000);
    e.qryBens.fieldByName(QStringLiteral("PATRIMONIO")).setValue(QStringLiteral("PT-77"));
    QString titulo;
    {
        // Stands in for the operator while the window is modal: it receives the window and returns
        // the modal result. The block ends its effect before the save.
        ui::ScopedModalRunner operador([&](QWidget *w) {
            auto *janela = qobject_cast<TEdicaoBensTaxas *>(w);
            // EXPECT with a manual return, because ASSERT cannot be used in a lambda that returns
            // a value.
            EXPECT_NE(janela, nullptr);
            if (!janela)
                return int(ui::ModalResult::Cancel);
            titulo = janela->windowTitle();
            // The rates go into the editor's own dataset, the one the window works over, which is
            // how they come to be saved with the product.
            db::Dataset &taxas = e.qryTxDepBem;
            for (const auto &[data, taxa] : {std::pair{QDate(2026, 1, 1), 10.0}, std::pair{QDate(2027, 1, 1), 20.0}}) {
                taxas.append();
                taxas.fieldByName(QStringLiteral("Data")).setValue(QDateTime(data, QTime(0, 0)));
                taxas.fieldByName(QStringLiteral("Taxa")).setValue(taxa);
            }
            janela->btnFechar->click();
            return ui::modalResult(janela);
        });
        botao->click();
    }
    EXPECT_EQ(titulo, QString::fromUtf8("Taxas de depreciação por vigência"));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    const int numbem = e.qryBens.fieldByName(QStringLiteral("NUMBEM")).asInteger();
    EXPECT_GT(numbem, 0) << "numbered before its first rate";
    const QString m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select PATRIMONIO from BENS where NUMREF = 31 and NUMBEM = %1").arg(numbem)).toString(), QStringLiteral("PT-77"));
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALAQS from BENS where NUMREF = 31")).toDouble(), 15000.0);
    EXPECT_EQ(Contar(QStringLiteral("TXDEPBEM where NUMBEM = %1").arg(numbem)), 2);
    // The date condition leaves out the January 2026 rate of 10, so the value read is the second
    // one, 20.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select Taxa from TXDEPBEM where NUMBEM = %1 and Data >= '2027-01-01'").arg(numbem)).toDouble(), 20.0);
    pd::LimparAbasDoProduto();
}

// A detail that fails on its way to the database takes the whole product back with it.
class ProdutoQueFalha : public TEdicaoProduto {
public:
    int Aplicados = 0;
    // Called as the save applies details. The exception on the fifth call becomes the save's
    // message, and the work of the four earlier calls has to be undone with the product row.
    void AposAtualizarDetalhe(db::Dataset &) override
    {
        if (++Aplicados == 5)
            throw EErro(QStringLiteral("falha no quinto detalhe"));
    }
};

TEST_F(ProdutoNoBanco, FalhaNoQuintoDetalheNaoDeixaOProduto)
{
    ProdutoQueFalha e;
    e.btnIncluirClick();
    Preencher(e, QStringLiteral("Chapa"));
    e.qryFornecedores.append();
    e.qryFornecedores.fieldByName(QStringLiteral("FORNECEDOR")).setValue(7);
    e.qryFornecedores.post();
    EXPECT_EQ(Gravar(e), QStringLiteral("falha no quinto detalhe"));
    EXPECT_EQ(e.Aplicados, 5);
    EXPECT_EQ(Contar(QStringLiteral("REF")), 0);
    EXPECT_EQ(Contar(QStringLiteral("REFFOR")), 0);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("IDENT")).asString(), QStringLiteral("Chapa")) << "what was typed stays";
    EXPECT_EQ(e.qryFornecedores.recordCount(), 1);
}

// The type's tabs follow the field as it changes; without composition the list has no composite.
TEST_F(ProdutoNoBanco, AbasSeguemOTipo)
{
    TEdicaoProduto e;
    e.btnIncluirClick();
    e.TabelaEdicao.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("S"));
    EXPECT_TRUE(e.AbaVisivel(QString::fromUtf8("Tributos (Serviços)")));
    EXPECT_FALSE(e.AbaVisivel(QStringLiteral("Tributos")));
    EXPECT_FALSE(e.AbaVisivel(QStringLiteral("Complemento")));
    // isHidden tells whether the control itself was hidden, which holds even though the window is
    // never shown; isVisible would be false either way.
    EXPECT_FALSE(e.chkUsoEmOS->isHidden());
    e.TabelaEdicao.fieldByName(QStringLiteral("TipoPedido")).setValue(QStringLiteral("O"));
    e.TabelaEdicao.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("G"));
    EXPECT_TRUE(e.AbaVisivel(QStringLiteral("Tributos")));
    EXPECT_TRUE(e.AbaVisivel(QStringLiteral("Complemento")));
    EXPECT_TRUE(e.chkUsoEmOS->isHidden());
    // Leaving the service type puts the order type 'O' back to 'E'.
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("TipoPedido")).asString(), QStringLiteral("E"));
    e.TabelaEdicao.fieldByName(QString::fromUtf8("Aplicação")).setValue(QStringLiteral("1"));
    EXPECT_TRUE(e.AbaVisivel(QStringLiteral("Produtos auxiliares")));
    EXPECT_FALSE(e.AbaVisivel(QStringLiteral("Produtos acabados")));
    EXPECT_FALSE(e.AbaVisivel(QStringLiteral("Obras")));
    // a service ends with the EFD type and genre of services
    e.TabelaEdicao.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("S"));
    Preencher(e, QStringLiteral("Frete"));
    // Set again because Preencher has just written 'G' over it.
    e.TabelaEdicao.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("S"));
    // A value that does not suit a service, so reading '09' back proves that the save replaced it.
    e.TabelaEdicao.fieldByName(QStringLiteral("TipoItemEFD")).setValue(QStringLiteral("04"));
    ASSERT_TRUE(Gravar(e).isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("select TipoItemEFD from REF where IDENT = 'Frete'")).toString(), QStringLiteral("09"));
    EXPECT_EQ(Valor(QString::fromUtf8("select [GêneroItemEFD] from REF where IDENT = 'Frete'")).toString(), QStringLiteral("00"));
    EXPECT_EQ(e.cbxTipo->count(), 3) << "the fourth, the composite, goes without composition";
}

// A filler of a tab runs with each editor, on that tab's page.
TEST_F(ProdutoNoBanco, AbasPreenchidasPeloRegistro)
{
    EXPECT_FALSE(pd::RegistrarAbaDoProduto(QStringLiteral("Outra"), [](TEdicaoProduto &, QWidget &) {}));
    QWidget *recebida = nullptr;
    ASSERT_TRUE(pd::RegistrarAbaDoProduto(QStringLiteral("Pneu"), [&](TEdicaoProduto &, QWidget &p) { recebida = &p; }));
    {
        TEdicaoProduto e;
        // Compared while the editor is alive, since the page is destroyed with it.
        EXPECT_EQ(recebida, e.Aba(QStringLiteral("Pneu")));
    }
    // The filler holds a reference to a local of this test, so it must leave the registry before
    // the test returns.
    pd::LimparAbasDoProduto();
}

// Opened by name with a product number: that product, its key locked, only "OK" and "Cancelar".
TEST_F(ProdutoNoBanco, EmbutidoPeloNome)
{
    Sql(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT, UNIDADE, Tipo, TIPREF) values (12, 'COLA', 'Cola', 'UN', 'G', '01')"));
    RegistrarPD();
    // Created without a parent, so the unique_ptr owns the window. The list carries the product
    // number to load.
    std::unique_ptr<QWidget> w(CriarFormPorNome(QStringLiteral("EdicaoProduto"), nullptr, {12}, 1));
    auto *e = qobject_cast<TEdicaoProduto *>(w.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("IDENT")).asString(), QStringLiteral("Cola"));
    EXPECT_FALSE(e->edtNumref->isEnabled());
    for (QPushButton *b : {e->btnLocalizar, e->btnIncluir, e->btnExcluir, e->btnOK})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    EXPECT_EQ(e->btnAplicar->text(), QStringLiteral("OK"));
    EXPECT_EQ(e->btnCancelar->text(), QStringLiteral("Cancelar"));
}

// Both items of the products' menu open this window.
TEST_F(ProdutoNoBanco, DoisItensDoMenuUmaJanela)
{
    RegistrarPD();
    for (const char *item : {"imcProdutoEdicao", "imcProdutoManutencao"}) {
        SCOPED_TRACE(item);
        QAction acao;
        EXPECT_TRUE(ExecutarItemDoMenu(QString::fromLatin1(item), &acao));
        // The menu call reports just success, so the window it opened is looked for among the
        // top-level ones.
        TEdicaoProduto *aberta = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TEdicaoProduto *>(w))
                aberta = e;
        ASSERT_NE(aberta, nullptr) << presenter.texts().join(u'\n').toStdString();
        aberta->btnIncluirClick();
        Preencher(*aberta, QString::fromLatin1(item));
        EXPECT_TRUE(Gravar(*aberta).isEmpty());
        // Deleted before the next item, so that the search cannot pick up the window of the
        // previous pass.
        delete aberta;
    }
    EXPECT_EQ(Contar(QStringLiteral("REF")), 2);
}

}

namespace produto_teste {

// "&Localizar" lists every product under the register's own titles and loads the one chosen.
TEST_F(ProdutoNoBanco, LocalizarCarregaOEscolhido)
{
    Sql(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT, UNIDADE, Tipo, TIPREF, CODIPI) values (41, 'LIXA', 'Lixa', 'UN', 'G', '01', '68052000'), "
                       "(42, 'TINTA', 'Tinta', 'L', 'G', '01', '32091010')"));
    TEdicaoProduto e;
    QString titulo;
    QStringList colunas;
    ui::ScopedModalRunner escolher([&](QWidget *w) {
        auto *d = qobject_cast<TEdicaoTabelaEmGrid *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        titulo = d->windowTitle();
        // Title and columns are copied out here because the dialog is the runner's to inspect only
        // while it is open.
        colunas = d->Frame->qryEdicao.fieldNames();
        // Moves the list to the second product before accepting, so loading "Tinta" shows that the
        // chosen row is used and not simply the first.
        EXPECT_TRUE(d->Frame->qryEdicao.locate(QString::fromUtf8("Código"), QStringLiteral("TINTA")));
        return int(ui::ModalResult::Ok);
    });
    e.btnLocalizar->click();
    EXPECT_EQ(titulo, QString::fromUtf8("Produto: Edição: Localizar"));
    EXPECT_EQ(colunas.mid(0, 3), (QStringList{QString::fromUtf8("Número do produto"), QString::fromUtf8("Código"), QString::fromUtf8("Identificação")}));
    EXPECT_TRUE(colunas.contains(QStringLiteral("NCM")));
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("IDENT")).asString(), QStringLiteral("Tinta"));
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

}
