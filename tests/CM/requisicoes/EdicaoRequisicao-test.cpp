// The requisition editor and the batch authorisation over a real company: the quantities each
// item shows, an authorised item kept as it is, "Autorizar e gerar cotação" writing the map of
// what is pending (nothing when the prompt is cancelled, one map when two desks authorise), and
// the maps of the ticked items per requisition or for all, all or none.
#include "CM/requisicoes/EdicaoRequisicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "CM/mapas/MapaCotacao.h"
#include "CM/requisicoes/MontarAutorizacaoRequisicao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "database/procedures/Compras.h"
#include "database/procedures/Numeracao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>
#include <array>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Pending is the quantity less what was served, never below zero; what can be served is the
// smaller of pending and whole units in stock. The second half checks which fields an authorised
// item refuses to change.
TEST(QuantidadesDaRequisicao, EstoqueAtendidoEAAtender)
{
    struct Caso {
        double qtde;
        // A null stock means there is no stock row, which differs from zero: the quantity to serve
        // is then null too and no shortage is flagged.
        QVariant estoque;
        double atendida;
        QVariant emEstoque, atender;
        // True when the pending quantity exceeds the stock; it is what paints the cell red.
        bool falta;
    } casos[] = {
        {10, 3, 4, 3, 3, true},         // 6 pending, 3 in stock: red
        {10, 20, 4, 20, 6, false},
        {5, 2.7, 0, 2, 2, true},        // stock shown in whole units
        {5, QVariant(), 2, QVariant(), QVariant(), false},   // no stock row at the place
        {5, 8, 6, 8, 0, false},         // served beyond the quantity: nothing to serve
    };
    for (const Caso &c : casos) {
        const auto q = cm::CalcularQuantidadesDoItem(c.qtde, c.estoque, c.atendida);
        EXPECT_EQ(q.Estoque, c.emEstoque) << c.qtde << '/' << c.estoque.toString().toStdString();
        EXPECT_EQ(q.Atender.isNull(), c.atender.isNull());
        EXPECT_DOUBLE_EQ(q.Atender.toDouble(), c.atender.toDouble());
        EXPECT_DOUBLE_EQ(q.Atendida.toDouble(), c.atendida);
        EXPECT_EQ(q.Falta, c.falta);
    }
    // The refusal names the field as the user sees it, so Qtde becomes "Quantidade". An empty text
    // means the change is allowed.
    EXPECT_EQ(cm::RecusaDoItemAutorizado(QStringLiteral("Qtde"), QStringLiteral("S")),
              QString::fromUtf8("Quantidade não pode ser alterado porque o item já está autorizado para geração do mapa de cotação."));
    // A lower-case flag counts as authorised too; the first eight characters are enough to tell
    // which field is named.
    EXPECT_EQ(cm::RecusaDoItemAutorizado(QStringLiteral("Produto"), QStringLiteral("s")).left(8), QStringLiteral("Produto "));
    EXPECT_TRUE(cm::RecusaDoItemAutorizado(QStringLiteral("Qtde"), QStringLiteral("N")).isEmpty());
    // The free text may still change after authorisation, as it alters neither the product nor the
    // quantity.
    EXPECT_TRUE(cm::RecusaDoItemAutorizado(QStringLiteral("Complemento"), QStringLiteral("S")).isEmpty());
}

// Two places of one branch and three products that differ in stock and cost category. Requisitions
// are written directly into the tables where a test needs them ready, and typed in the editor
// where the typing itself is tested.
class EdicaoRequisicao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        database::RegistrarProcedimentosDasCompras();
        database::RegistrarProcedimentosDeNumeracao();
        empresa(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Matriz', '01'), ('002', 'Obra', '01')"));
        // Only product 10 has a cost category, which lets a test see it copied to the item when
        // the product is chosen.
        empresa(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo, CategoriaDeCusto) values "
                               "(10, 'P10', 'Parafuso', 'G', 'N', '3.1'), (20, 'P20', 'Porca', 'G', 'N', null), (30, 'P30', 'Arruela', 'G', 'N', null)"));
        // Stock of 3 for product 10 is easily exceeded, 50 for product 20 is ample, and product 30
        // has no row.
        empresa(QStringLiteral("insert into ESTOQUE (LOCAL, NUMREF, ESTINST) values ('001', 10, 3), ('001', 20, 50)"));
    }
    static void empresa(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QVariant valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // Requisition n of the place with its items (id, product, quantity, served).
    static void requisicao(int n, const QString &local, const QString &necessidade, std::initializer_list<std::array<int, 4>> itens)
    {
        // The number fills both places marked %1, so requisition 2 carries the note "req 2", by
        // which the tests recognise the map made from it.
        empresa(QString::fromUtf8("insert into \"Requisição\" (\"Número\", Data, Local, Status, Necessidade, Obs) values "
                                  "(%1, '2026-03-01', '%2', 'A', '%3', 'req %1')").arg(n).arg(local, necessidade));
        for (const auto &[id, produto, qtde, atendida] : itens) {
            // Items start unauthorised; tests tick them through the window or by an update.
            empresa(QString::fromUtf8("insert into \"RequisiçãoIt\" (\"Id_RequisiçãoIt\", \"Número\", Produto, Qtde, Autorizado) "
                                      "values (%1, %2, %3, %4, 'N')").arg(id).arg(n).arg(produto).arg(qtde));
            // An item counts as served through an exit item that points to it, so nothing is
            // written when the served quantity is zero.
            if (atendida > 0) {
                // The document number comes from the item, 9011 for item 11, which keeps the
                // numbers distinct as long as the item ids are.
                empresa(QStringLiteral("insert into DOCREC (NUMINT) values (%1)").arg(9000 + id));
                empresa(QString::fromUtf8("insert into DOCRECIT (NUMINT, NUMREF, QTDE, \"RequisiçãoIt\") values (%1, %2, %3, %4)")
                            .arg(9000 + id).arg(produto).arg(atendida).arg(id));
            }
        }
    }
};

// A requisition typed in the editor, saved and shown with each item's quantities; the cell
// "A atender" red where the stock is short.
TEST_F(EdicaoRequisicao, DigitadaGravadaEComAsQuantidadesDosItens)
{
    // The second argument tells which menu opened the editor: with 2 the delete button is shown,
    // with 1 further down it is hidden.
    TEdicaoRequisicao janela(nullptr, 2);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Requisição de materiais: Edição"));
    EXPECT_TRUE(janela.btnExcluir->isVisibleTo(&janela)) << "the registration menus delete";
    janela.btnIncluir->click();
    db::Dataset &m = janela.TabelaEdicao;
    // Fatal, because the values set next need the record to be in insertion.
    ASSERT_EQ(m.state(), db::DatasetState::Insert);
    m.fieldByName(QStringLiteral("Local")).setValue(QStringLiteral("001"));
    m.fieldByName(QStringLiteral("Data")).setValue(QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    db::Dataset &i = janela.qryRequisicaoIt;
    i.append();
    i.fieldByName(QStringLiteral("Qtde")).setValue(10);
    // Choosing the product is what fills in the category checked on the next line.
    i.fieldByName(QStringLiteral("Produto")).setValue(10);
    EXPECT_EQ(i.fieldByName(QStringLiteral("Categoria")).asString(), QStringLiteral("3.1")) << "the product's cost category";
    i.post();
    i.append();
    i.fieldByName(QStringLiteral("Qtde")).setValue(4);
    i.fieldByName(QStringLiteral("Produto")).setValue(20);
    i.post();
    // Posting an item keeps it in the editor; this click is what writes the requisition and its
    // items to the company.
    janela.btnAplicar->click();
    ASSERT_EQ(valor(QString::fromUtf8("select count(*) from \"RequisiçãoIt\"")).toInt(), 2) << presenter.texts().join(u'\n').toStdString();
    // The number is read back from the table, since the test does not choose it.
    const int numero = valor(QString::fromUtf8("select \"Número\" from \"Requisição\"")).toInt();
    EXPECT_EQ(janela.TabelaEdicao.fieldByName(QString::fromUtf8("Número")).asInteger(), numero) << "the saved one stays on screen";
    EXPECT_TRUE(janela.btnAutorizar->isVisibleTo(&janela)) << "and may be authorised at once";
    EXPECT_EQ(valor(QStringLiteral("select Status from \"Requisição\"")).toString(), QStringLiteral("A"));

    // 4 of the 10 served meanwhile: 6 pending, 3 in stock
    const int id = valor(QString::fromUtf8("select \"Id_RequisiçãoIt\" from \"RequisiçãoIt\" where Produto = 10")).toInt();
    // The service is written behind the first window's back, as another user would do it, and then
    // read by a second window.
    empresa(QStringLiteral("insert into DOCREC (NUMINT) values (900)"));
    empresa(QString::fromUtf8("insert into DOCRECIT (NUMINT, NUMREF, QTDE, \"RequisiçãoIt\") values (900, 10, 4, %1)").arg(id));
    TEdicaoRequisicao outra(nullptr, 1);
    outra.edtNumero->setText(QString::number(numero));
    // Loads the requisition whose number is in the key field, together with its items.
    outra.BuscarRegistroDaChave();
    db::Dataset &itens = outra.qryRequisicaoIt;
    ASSERT_EQ(itens.recordCount(), 2);
    itens.first();
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("Estoque")).asFloat(), 3);
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("QtdeAtendida")).asFloat(), 4);
    // Item 10 has 10 - 4 = 6 pending but 3 in stock, so 3 can be served now and the rest is a
    // shortage.
    EXPECT_DOUBLE_EQ(itens.fieldByName(QStringLiteral("Atender")).asFloat(), 3);
    // The colour comes from a function set on the grid; the test stops here if there is none,
    // since the next checks call it.
    ASSERT_TRUE(outra.grdRequisicaoIt->CorDaCelula);
    db::Field *atender = &itens.fieldByName(QStringLiteral("Atender"));
    // The first argument is the row, counted from zero: row 0 is product 10 and row 1 is product
    // 20.
    EXPECT_EQ(outra.grdRequisicaoIt->CorDaCelula(0, atender, false), QColor(Qt::red));
    EXPECT_FALSE(outra.grdRequisicaoIt->CorDaCelula(1, atender, false).isValid()) << "50 in stock serve the 4";
    EXPECT_FALSE(outra.btnExcluir->isVisibleTo(&outra)) << "the movement menus delete nothing";
    EXPECT_TRUE(outra.lblSaida->isEnabled());

    outra.DefinirTextoDaChave(QString::number(numero));
    empresa(QStringLiteral("update \"Requisição\" set Status = 'Baixada'"));
    // The status was changed in the table, so the window has to read the requisition again before
    // the link can reflect it.
    outra.BuscarRegistroDaChave();
    EXPECT_FALSE(outra.lblSaida->isEnabled()) << "a closed requisition serves nothing more";
    // the status is a combo of the two states, showing the stored one
    EXPECT_EQ(outra.edtStatus->Itens(), (QStringList{"A", "Baixada"}));
    EXPECT_TRUE(outra.edtStatus->isEditable());
    // The combo shows the stored status even after a change made outside the window.
    EXPECT_EQ(outra.edtStatus->currentText(), QStringLiteral("Baixada"));
}

// A line with neither product nor text would be saved as an item nobody can read: the save
// refuses it by its line and keeps what was typed; a text alone names the item, and a blank new
// line is dropped.
TEST_F(EdicaoRequisicao, ItemSemProdutoNemTextoRecusadoPelaLinha)
{
    // The second item has a quantity but neither product nor text. The save is refused, the line
    // is completed with a text, and the next save succeeds.
    TEdicaoRequisicao janela(nullptr, 2);
    janela.btnIncluir->click();
    db::Dataset &m = janela.TabelaEdicao;
    ASSERT_EQ(m.state(), db::DatasetState::Insert);
    m.fieldByName(QStringLiteral("Local")).setValue(QStringLiteral("001"));
    m.fieldByName(QStringLiteral("Data")).setValue(QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    db::Dataset &i = janela.qryRequisicaoIt;
    i.append();
    i.fieldByName(QStringLiteral("Qtde")).setValue(10);
    i.fieldByName(QStringLiteral("Produto")).setValue(10);
    i.post();
    i.append();
    i.fieldByName(QStringLiteral("Qtde")).setValue(3);
    // Posting the incomplete line is accepted; the check happens when the requisition is saved.
    i.post();
    janela.btnAplicar->click();
    // The header is not written either, so a refused save leaves no requisition without its items.
    EXPECT_EQ(valor(QString::fromUtf8("select count(*) from \"Requisição\"")).toInt(), 0);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("O item da linha 2 não tem produto nem complemento")))
        << presenter.texts().join(u'\n').toStdString();
    ASSERT_EQ(i.recordCount(), 2) << "what was typed stays";
    // recNo counts from 1, so this is the line named in the message and the user can correct it at
    // once.
    EXPECT_EQ(i.recNo(), 2) << "on the refused line";

    i.edit();
    i.fieldByName(QStringLiteral("Complemento")).setValue(QStringLiteral("Luvas de raspa"));
    i.post();
    // The new line is left untouched and unposted, as when the user steps past the last item; the
    // save must drop it and not refuse it.
    i.append();
    janela.btnAplicar->click();
    EXPECT_EQ(valor(QString::fromUtf8("select count(*) from \"RequisiçãoIt\"")).toInt(), 2) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(valor(QString::fromUtf8("select Complemento from \"RequisiçãoIt\" where Produto is null")).toString(),
              QStringLiteral("Luvas de raspa"));
}

// Authorising puts every item in the map for what is still pending; a cancelled prompt writes
// nothing; an authorised item refuses a new quantity; authorising again makes no second map.
TEST_F(EdicaoRequisicao, AutorizarEGerarCotacao)
{
    // Item 11 asks for 5 and has 2 served, so 3 go to the map; item 12 goes in whole with 4.
    requisicao(1, QStringLiteral("001"), QStringLiteral("2026-04-10"), {{{11, 10, 5, 2}}, {{12, 20, 4, 0}}});
    TEdicaoRequisicao janela(nullptr, 1);
    janela.edtNumero->setText(QStringLiteral("1"));
    janela.BuscarRegistroDaChave();
    ASSERT_TRUE(janela.btnAutorizar->isVisibleTo(&janela));
    {
        // The runner answers prompts until the end of its block, so the cancelling one is gone
        // before the accepting one below is created.
        ui::ScopedModalRunner cancelar([](QWidget *) { return int(ui::ModalResult::Cancel); });
        janela.btnAutorizarClick();
    }
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 0);
    // The flags matter as much as the map: an item left authorised by a cancelled prompt could no
    // longer be changed.
    EXPECT_EQ(valor(QString::fromUtf8("select count(*) from \"RequisiçãoIt\" where Autorizado = 'S'")).toInt(), 0);

    {
        ui::ScopedModalRunner autorizar([](QWidget *) { return int(ui::ModalResult::Ok); });
        janela.btnAutorizarClick();
    }
    ASSERT_EQ(valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 1) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(valor(QStringLiteral("select LOCAL from MAPCOT")).toString(), QStringLiteral("001"));
    // The map's header takes the place and the note from the requisition.
    EXPECT_EQ(valor(QStringLiteral("select OBSERVACAO from MAPCOT")).toString(), QStringLiteral("req 1"));
    EXPECT_DOUBLE_EQ(valor(QString::fromUtf8("select QTDE from MapcotIt where \"RequisiçãoIt\" = 11")).toDouble(), 3) << "2 of 5 served";
    EXPECT_DOUBLE_EQ(valor(QString::fromUtf8("select QTDE from MapcotIt where \"RequisiçãoIt\" = 12")).toDouble(), 4);
    EXPECT_EQ(valor(QString::fromUtf8("select count(*) from \"RequisiçãoIt\" where Autorizado = 'S'")).toInt(), 2);
    // With every item authorised there is nothing left to authorise, so the button disappears.
    EXPECT_FALSE(janela.btnAutorizar->isVisibleTo(&janela));

    db::Dataset &itens = janela.qryRequisicaoIt;
    itens.first();
    itens.edit();
    try {
        // The refusal is raised when the value is set, before any post, so the user learns of it
        // in the cell.
        itens.fieldByName(QStringLiteral("Qtde")).setValue(9);
        // Reached only if the assignment raised nothing, which would mean the refusal is gone.
        ADD_FAILURE() << "an authorised item took a new quantity";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QString::fromUtf8("Quantidade não pode ser alterado porque o item já está autorizado para geração do mapa de cotação."));
    }
    // Leaves the edit state, so the refused change is not pending while the rest of the test runs.
    itens.cancel();

    // a second desk that read the requisition before the first authorised it
    db::Connection outra(QStringLiteral("outra"));
    // A connection of its own to the same database plays the second desk, sharing no dataset with
    // the first window.
    outra.setConnectionString(ModuloDados->Empresa.connectionString());
    outra.open();
    // Zero means no map was made: the items are already authorised in the database, whatever the
    // second desk had on screen.
    EXPECT_EQ(cm::TMapaCotacao(outra).GerarMapaDaRequisicao(1), 0);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 1);
}

TEST_F(EdicaoRequisicao, MapasDasRequisicoesAutorizadas)
{
    // Requisitions 1 and 2 are the ones that must be listed. Number 3 has nothing left to serve
    // and number 4 belongs to place 002.
    requisicao(1, QStringLiteral("001"), QStringLiteral("2026-04-10"), {{{11, 10, 5, 2}}, {{12, 20, 4, 0}}});
    requisicao(2, QStringLiteral("001"), QStringLiteral("2026-05-10"), {{{21, 30, 6, 0}}});
    requisicao(3, QStringLiteral("001"), QStringLiteral("2026-06-10"), {{{31, 10, 2, 2}}});   // served in full
    requisicao(4, QStringLiteral("002"), QStringLiteral("2026-06-10"), {{{41, 10, 1, 0}}});   // another place

    TMontarAutorizacaoRequisicao janela;
    janela.edtLocal->setText(QStringLiteral("001"));
    janela.btnPesquisarClick();
    db::Dataset &r = janela.Requisicoes();
    ASSERT_EQ(r.recordCount(), 2) << "open requisitions of the place only";
    // The items follow the current requisition, so moving in one list changes the other; here they
    // are the two of requisition 1.
    db::Dataset &i = janela.Itens();
    ASSERT_EQ(i.recordCount(), 2);
    i.first();
    // The list shows 5 - 2 = 3 under Qtde, not the quantity first asked for.
    EXPECT_DOUBLE_EQ(i.fieldByName(QStringLiteral("Qtde")).asFloat(), 3) << "what is still to serve";
    // a tick is written at once
    i.edit();
    i.fieldByName(QStringLiteral("Autorizado")).setValue(QStringLiteral("S"));
    i.post();
    // Read from the table right after the post, before the run is started.
    EXPECT_EQ(valor(QString::fromUtf8("select Autorizado from \"RequisiçãoIt\" where \"Id_RequisiçãoIt\" = 11")).toString(), QStringLiteral("S"));
    // Moving on brings the single item of requisition 2, which is ticked the same way. Item 12 of
    // requisition 1 stays unticked.
    r.next();
    ASSERT_EQ(i.recordCount(), 1);
    i.edit();
    i.fieldByName(QStringLiteral("Autorizado")).setValue(QStringLiteral("S"));
    i.post();

    // A failure in the run leaves no map at all.
    EXPECT_THROW(cm::GerarMapasDasRequisicoes(ModuloDados->Empresa, {1, 2, 99}, false), std::exception);
    // Requisitions 1 and 2 have ticked items and come before 99, which does not exist, yet their
    // maps are not kept: the run is stored whole or not at all.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 0);

    // Ticked, the run joins the requisitions in a single map; the next test covers one map for
    // each.
    janela.chkUnicoMapa->setChecked(true);
    janela.btnGerarClick();
    ASSERT_EQ(valor(QStringLiteral("select count(*) from MAPCOT")).toInt(), 1) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(valor(QStringLiteral("select OBSERVACAO from MAPCOT")).toString(), QStringLiteral("req 1")) << "headed by the first";
    // Items 11 and 21, from two requisitions, share the map; the unticked item 12 stays out.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from MapcotIt")).toInt(), 2);
    EXPECT_DOUBLE_EQ(valor(QString::fromUtf8("select QTDE from MapcotIt where \"RequisiçãoIt\" = 11")).toDouble(), 3);
    // After the run the list is read again: requisition 2 has no item left to authorise and
    // disappears.
    ASSERT_EQ(r.recordCount(), 1) << "requisition 1 keeps its unticked item";
    // The item left is number 12, still free to be ticked in a later run.
    EXPECT_EQ(i.recordCount(), 1);
}

// The run without the single map option: requisitions with ticked items get a map of their own,
// and the one without any is passed over without an error.
TEST_F(EdicaoRequisicao, UmMapaPorRequisicao)
{
    requisicao(1, QStringLiteral("001"), QStringLiteral("2026-04-10"), {{{11, 10, 5, 0}}});
    requisicao(2, QStringLiteral("001"), QStringLiteral("2026-05-10"), {{{21, 30, 6, 0}}});
    requisicao(3, QStringLiteral("001"), QStringLiteral("2026-05-10"), {{{31, 20, 6, 0}}});
    // Ticks the items of 1 and 2 directly in the table; requisition 3 keeps the 'N' it was created
    // with.
    empresa(QString::fromUtf8("update \"RequisiçãoIt\" set Autorizado = 'S' where \"Número\" in (1, 2)"));
    // The final false asks for separate maps, the opposite of the ticked box in the window.
    const auto mapas = cm::GerarMapasDasRequisicoes(ModuloDados->Empresa, {1, 2, 3}, false);
    ASSERT_EQ(mapas.size(), 2u) << "a requisition without a ticked item gets none";
    // The numbers come back in the order the requisitions were given, so the second map belongs to
    // requisition 2.
    EXPECT_EQ(valor(QStringLiteral("select OBSERVACAO from MAPCOT where NUMMAP = %1").arg(mapas[1])).toString(), QStringLiteral("req 2"));
}

}

// The sector list closed from the option menu is stored at once; a window closed later keeps
// what another workstation stored meanwhile.
TEST_F(EdicaoRequisicao, ListaDeSetoresFechadaSemSobreporOutraEstacao)
{
    // Reads the options stored for this window from the table, trimmed so that surrounding blanks
    // do not enter the comparison.
    const auto guardado = [] {
        return valor(QString::fromUtf8("select \"Opções\" from \"Opções\" where Identificador = 'EdicaoRequisicao'")).toString().trimmed();
    };
    {
        TEdicaoRequisicao janela(nullptr, 2);
        static_cast<TJanela &>(janela).RestaurarMemorias();
        // Opening the menu sets its check mark from the current state, which at first is that new
        // options are allowed.
        janela.ppmOpcoesCampoPopup();
        EXPECT_FALSE(janela.opmNaoPermitirMaisOpcoes->isChecked());
        janela.opmNaoPermitirMaisOpcoesClick();
        EXPECT_TRUE(janela.opmNaoPermitirMaisOpcoes->isChecked());
        // Checked while the window is still open: the choice is written by the click and does not
        // wait for the close.
        EXPECT_EQ(guardado(), QString::fromUtf8("cbxSetor=Não permitir mais opções"));
        // Starts with the opposite of the expected answer, so that false can only come from the
        // handler.
        bool aceitar = true;
        // Called directly, as the combo does when the text typed is not in its list.
        janela.cbxSetor->OnNotInList(janela.cbxSetor, QStringLiteral("Pintura"), aceitar);
        EXPECT_FALSE(aceitar);

        db::Params outra;
        outra.add(db::Param(QStringLiteral("OPCOES"))).setValue(QString::fromUtf8("cbxSetor=Permitir mais opções"));
        // Another workstation now stores the opposite choice while this window still holds its
        // own.
        ModuloDados->Empresa.execute(QString::fromUtf8("update \"Opções\" set \"Opções\" = :OPCOES where Identificador = 'EdicaoRequisicao'"), outra);
        // Closing must not write the options back; if it did, the value stored just above would be
        // lost.
        janela.close();
    }
    EXPECT_EQ(guardado(), QString::fromUtf8("cbxSetor=Permitir mais opções"));
    // A new window starts from what is stored, so it takes over the other workstation's choice.
    TEdicaoRequisicao janela(nullptr, 2);
    static_cast<TJanela &>(janela).RestaurarMemorias();
    // Starts false this time, so the true checked below has to come from the restored option.
    bool aceitar = false;
    janela.cbxSetor->OnNotInList(janela.cbxSetor, QStringLiteral("Pintura"), aceitar);
    EXPECT_TRUE(aceitar);
}
