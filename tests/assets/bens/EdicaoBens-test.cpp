// The asset editor on a company made by the program, in acquisition and register modes: the
// acquisition occurrence, opening balances, first allocation and posting accounts it writes
// with the asset, and the records it refuses.
#include "assets/bens/EdicaoBens.h"
#include "assets/vigencias/EdicaoBensContacc.h"
#include "Cb/Contabilizacao.h"
#include "platform/ui/Modal.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/Numeracao.h"
#include "database/procedures/PlanoDeContas.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "support/ModuloConectado.h"

#include "platform/db/Field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// Midnight of the day as a QDateTime, the form in which the tests hand dates to the record's
// fields.
QVariant DiaB(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, dia), QTime(0, 0)); }

// Gives each test a connected company whose asset closing stands at the end of March 2026. The
// helpers keep two views apart: Campo and Aplicar go through the editor, while Linhas reads the
// company's database on a dataset of its own, so a check sees what was really written and not what
// the editor still holds.
class EdicaoDeBens : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        database::RegistrarFuncoesDoPlanoDeContas();
        ModuloConectado::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here; going on would use a ModuloDados that may be null.
        if (HasFatalFailure() || !ModuloDados)
            return;
        // The tests' dates hang on this one: an acquisition on 20/03/2026 falls in the closed
        // month and is refused, one on 02/04/2026 passes. Moving it means moving the dates and the
        // "03/2026" in the expected message.
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set DataSaldoAtivo='2026-03-31'"));
        CriarMDConsultas();
        // Any question the editor asks is answered Yes, so a confirmation doesn't hold up a test;
        // the presenter still records the text, and Aplicar returns it.
        presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp, while the base's connections are still there.
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    // Runs the query and copies the rows out as lists of values in the order of the select, so the
    // result outlives the dataset. With no row the list is empty, and the `.value(0).value(0)` the
    // callers chain then gives an invalid QVariant, whose toInt() is 0, instead of reading out of
    // range.
    static QList<QVariantList> Linhas(const QString &sql)
    {
        db::Dataset d(QStringLiteral("qryTeste"));
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QList<QVariantList> r;
        for (; !d.eof(); d.next()) {
            QVariantList l;
            for (int i = 0; i < d.fieldCount(); ++i)
                l << d.field(i).value();
            r << l;
        }
        return r;
    }
    // Writes to the dataset's field and not to a control, so the controls have to follow the
    // record. The tests call it with the record being inserted or edited, after btnIncluir or
    // TabelaEdicao.edit().
    static void Campo(TEdicaoBens &e, const char *coluna, const QVariant &valor)
    {
        e.TabelaEdicao.fieldByName(QString::fromUtf8(coluna)).setValue(valor);
    }
    // the page of the editor that holds `w`, as an operator opens it
    static void MostrarPagina(TEdicaoBens &e, QWidget *w)
    {
        // The page is found by ancestry, so `w` may be nested at any depth. Just the outer tabs
        // are turned: for a control inside pgcCIAP the caller still has to choose the inner page.
        // If no page holds `w`, the current one stays.
        for (int i = 0; i < e.pgcBens->count(); ++i)
            if (e.pgcBens->widget(i)->isAncestorOf(w))
                e.pgcBens->setCurrentIndex(i);
    }
    // Clicks the apply button and returns the messages shown by that click, joined by line breaks.
    // The record of earlier messages is cleared first, so an empty result means that this save had
    // nothing to say; the tests then query the tables to see that it wrote.
    QString Aplicar(TEdicaoBens &e)
    {
        presenter.shown.clear();
        e.btnAplicar->click();
        return presenter.texts().join(u'\n');
    }
};

TEST_F(EdicaoDeBens, AquisicaoGravaAOcorrenciaEAAlocacao)
{
    // The second argument chooses the mode: false opens the acquisition, true the register, as the
    // two window titles show.
    TEdicaoBens e(nullptr, false);
    // The editor is a local object, so it must not free itself on closing; its destructor runs at
    // the end of the test. The other tests set this for the same reason.
    e.LiberarAoFechar = false;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Bens: Aquisição"));
    // The window is not shown in this test, so isVisible() would be false for everything;
    // isVisibleTo() asks whether the group would appear if the window did.
    EXPECT_FALSE(e.grpSaldos->isVisibleTo(&e));
    e.btnIncluir->click();
    Campo(e, "DESRESBEM", QStringLiteral("Trator"));
    Campo(e, "CONTACC", QStringLiteral("CC1"));
    Campo(e, "CODCTA", QStringLiteral("1.2.3"));
    Campo(e, "DTAAQS", DiaB(2026, 4, 5));
    Campo(e, "VALAQS", 5000.0);
    // The history and the counter-account are plain boxes, not columns of the asset; their content
    // goes to the acquisition occurrence. The occurrence's date and value come from the record.
    e.edtHistoricoAquisicao->setText(QStringLiteral("Compra do trator"));
    e.edtContaAquisicao->setText(QStringLiteral("2.1.1"));
    // ContasDoBem is keyed by the TABCTA column each box fills. The account typed here ends in the
    // TABCTA row of the asset's own account, 1.2.3, and not in BENS.
    e.ContasDoBem.value(QStringLiteral("CTADEPACMC"))->setText(QStringLiteral("1.2.9"));
    // changed after the history was typed: the occurrence follows the record
    Campo(e, "VALAQS", 5200.0);
    ASSERT_EQ(Aplicar(e), QString());
    const auto bem = Linhas(QStringLiteral("select NUMBEM, SITBEM, Tipo_CIAP from BENS"));
    ASSERT_EQ(bem.size(), 1);
    EXPECT_GT(bem[0][0].toInt(), 0);
    EXPECT_EQ(bem[0][1].toString(), QStringLiteral("A"));
    EXPECT_EQ(bem[0][2].toString(), QStringLiteral("N"));
    // 'Q' marks the acquisition in OCORBEM. Its value must be 5200, the last one in the record,
    // and not the 5000 that stood there when the history was typed.
    const auto q = Linhas(QStringLiteral("select DATAOCOR, VALOR, HISTORICO, CTALCT, NUMBEM from OCORBEM where OCORRENCIA='Q'"));
    ASSERT_EQ(q.size(), 1);
    EXPECT_EQ(q[0][0].toDateTime().date(), QDate(2026, 4, 5));
    EXPECT_DOUBLE_EQ(q[0][1].toDouble(), 5200.0);
    EXPECT_EQ(q[0][2].toString(), QStringLiteral("Compra do trator"));
    EXPECT_EQ(q[0][4].toInt(), bem[0][0].toInt());
    const auto alocacao = Linhas(QStringLiteral("select Contacc, Local, Data from BensContacc"));
    ASSERT_EQ(alocacao.size(), 1);
    EXPECT_EQ(alocacao[0][0].toString(), QStringLiteral("CC1"));
    // No place was given, so the allocation made from the record's cost centre keeps a null one.
    // It starts on the server's date, not on the acquisition's 05/04/2026.
    EXPECT_TRUE(alocacao[0][1].isNull());
    EXPECT_EQ(alocacao[0][2].toDateTime().date(), ModuloDados->ObterDataServidor());
    EXPECT_EQ(Linhas(QStringLiteral("select CTADEPACMC from TABCTA where CODCTA='1.2.3'")).value(0).value(0).toString(), QStringLiteral("1.2.9"));
    // After a save the pages are closed to typing until btnIncluir starts another record.
    EXPECT_FALSE(e.pgcBens->isEnabled());

    // a second one in a month already closed is refused
    e.btnIncluir->click();
    EXPECT_TRUE(e.pgcBens->isEnabled());
    Campo(e, "DESRESBEM", QStringLiteral("Antigo"));
    Campo(e, "DTAAQS", DiaB(2026, 3, 20));
    Campo(e, "VALAQS", 100.0);
    EXPECT_EQ(Aplicar(e), QString::fromUtf8("A data da ocorrência deve ser posterior ao mês de fechamento do ativo, que é 03/2026"));
    // The count is still that of the first asset, so the refused one left no row behind.
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from BENS")).value(0).value(0).toInt(), 1);
}

TEST_F(EdicaoDeBens, SaldosIniciaisOuAquisicao)
{
    TEdicaoBens e(nullptr, true);
    e.LiberarAoFechar = false;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Bens: Edição"));
    e.btnIncluir->click();
    Campo(e, "DESRESBEM", QStringLiteral("Galpão"));
    // A base month makes this an asset with opening balances: the save writes BSEBEM rows and no
    // acquisition occurrence. February is before the closing mark and is still accepted, as this
    // date isn't an occurrence's.
    Campo(e, "DTABSE", DiaB(2026, 2, 28));
    e.edtValBem[0]->setText(QStringLiteral("12000"));
    e.edtValDep[0]->setText(QStringLiteral("3000"));
    e.edtValBem[1]->setText(QStringLiteral("500"));
    ASSERT_EQ(Aplicar(e), QString());
    // Two groups were filled, so two rows: 12000 with 3000 of depreciation, and 500 with none. One
    // value is enough for a group to get its row, and groups left blank get none.
    EXPECT_EQ(Linhas(QStringLiteral("select GRUPO, VALBEM, VALDEP from BSEBEM order by GRUPO")).size(), 2);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from OCORBEM")).value(0).value(0).toInt(), 0);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from BensContacc")).value(0).value(0).toInt(), 0);

    // without the base month the balances go
    e.TabelaEdicao.edit();
    Campo(e, "DTABSE", QVariant());
    Campo(e, "DTAAQS", DiaB(2026, 5, 2));
    Campo(e, "VALAQS", 900.0);
    ASSERT_EQ(Aplicar(e), QString());
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from BSEBEM")).value(0).value(0).toInt(), 0);
}

TEST_F(EdicaoDeBens, VerificacoesDoCIAP)
{
    TEdicaoBens e(nullptr, true);
    e.LiberarAoFechar = false;
    // Each refused row leaves blank one field its kind demands. 'B' needs the full description,
    // place, account, cost centre and function; 'C' passes without the last two but needs the
    // constructed asset. 'N' saves with the short description alone, even without acquisition
    // data, which register mode accepts.
    const struct {
        const char *tipo, *desbem, *local, *codcta, *contacc, *func;
        QVariant construido;
        const char *mensagem;
    } casos[] = {
        {"N", "", "", "", "", "", {}, ""},
        {"B", "", "L1", "1", "CC", "F", {}, "A descrição completa (Aba->Principal) deve estar preenchida"},
        {"B", "D", "", "1", "CC", "F", {}, "O Local (Aba->Principal) deve ser informado para os Bens com CIAP"},
        {"B", "D", "L1", "", "CC", "F", {}, "A conta contábil (Aba->Principal) deve ser informada"},
        {"B", "D", "L1", "1", "", "F", {}, "O Centro de Custo (Aba->Principal) deve ser informado"},
        {"B", "D", "L1", "1", "CC", "", {}, "A Função (Aba->CIAP) deve ser informada"},
        {"C", "D", "L1", "1", "", "", {}, "O Bem Construído (Aba->CIAP) deve ser informado"},
        {"C", "D", "L1", "1", "", "", 7, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        e.btnIncluir->click();
        Campo(e, "DESRESBEM", QStringLiteral("Bem"));
        Campo(e, "Tipo_CIAP", QString::fromLatin1(c.tipo));
        // The first element spells std::pair and the others take its type. A blank in the table
        // becomes a null field and not an empty string, and each column is written in each case,
        // so none keeps the value of the case before.
        for (const auto &[coluna, valor] : {std::pair{"DESBEM", c.desbem}, {"LOCAL", c.local}, {"CODCTA", c.codcta}, {"CONTACC", c.contacc}, {"FUNC", c.func}})
            Campo(e, coluna, *valor ? QVariant(QString::fromUtf8(valor)) : QVariant());
        Campo(e, "BemConstruído", c.construido);
        const QString r = Aplicar(e);
        // The table holds just the beginning of each message, hence startsWith; a row with no
        // message must save in silence.
        if (*c.mensagem)
            EXPECT_TRUE(r.startsWith(QString::fromUtf8(c.mensagem))) << r.toStdString();
        else
            EXPECT_EQ(r, QString());
    }
}

// The rates and allocations typed in the editor's dialogs are saved with the asset, and a start
// before the closing mark is refused there as in the windows that write them at once.
TEST_F(EdicaoDeBens, VigenciasSalvasComOBem)
{
    // a cost centre no longer in use is still named in the allocations
    ModuloDados->Empresa.execute(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('CC9', 'Almoxarifado', 'S')"));
    TEdicaoBens e(nullptr, true);
    e.LiberarAoFechar = false;
    e.btnIncluir->click();
    Campo(e, "DESRESBEM", QStringLiteral("Caminhão"));
    Campo(e, "DTAAQS", DiaB(2026, 4, 2));
    Campo(e, "VALAQS", 80000.0);
    // Both datasets are filled before the asset is saved, so what is typed here waits in the
    // editor; the queries after Aplicar show that it went to the tables with the asset.
    for (db::Dataset *d : {&e.qryTxdepbem, &e.qryBensContacc}) {
        if (!d->isActive())
            d->open();
        d->append();
        d->fieldByName(QStringLiteral("Data")).setValue(DiaB(2026, 3, 15));
        // 15/03/2026 lies within the closed month, so post() throws. The row is still being
        // inserted after that, which lets the next line correct its date to 01/04/2026 and post
        // the same row instead of appending a second.
        EXPECT_THROW(d->post(), EErro);
        d->fieldByName(QStringLiteral("Data")).setValue(DiaB(2026, 4, 1));
        d->post();
    }
    e.qryTxdepbem.edit();
    e.qryTxdepbem.fieldByName(QStringLiteral("Taxa")).setValue(20.0);
    e.qryTxdepbem.post();
    e.qryBensContacc.edit();
    e.qryBensContacc.fieldByName(QStringLiteral("Contacc")).setValue(QStringLiteral("CC9"));
    e.qryBensContacc.post();
    // Nothing writes A09_DESCST: it follows the code just set, and it is found although the cost
    // centre is marked as inactive.
    EXPECT_EQ(e.qryBensContacc.fieldByName(QStringLiteral("A09_DESCST")).asString(), QStringLiteral("Almoxarifado"));
    {
        // the allocations' dialog shows each start as its month
        TEdicaoBensContacc dialogo(&e, e.qryBensContacc);
        // The dialog works on the editor's own dataset, so the row posted above must already be in
        // its grid. 01/04/2026 is shown as "abril/2026", and the block ends the dialog before the
        // save.
        const QAbstractItemModel *m = dialogo.grdBensContacc->model();
        ASSERT_GT(m->rowCount(), 0);
        EXPECT_EQ(m->index(0, 0).data().toString(), QString::fromUtf8("abril/2026"));
    }
    ASSERT_EQ(Aplicar(e), QString());
    EXPECT_DOUBLE_EQ(Linhas(QStringLiteral("select Taxa from TXDEPBEM")).value(0).value(0).toDouble(), 20.0);
    const auto alocacoes = Linhas(QStringLiteral("select Contacc from BensContacc"));
    // One row, the allocation typed: the refused March date left nothing, and the save added no
    // other.
    ASSERT_EQ(alocacoes.size(), 1);
    EXPECT_EQ(alocacoes[0][0].toString(), QStringLiteral("CC9"));
}

// "Contabilização..." edits the asset's posting rule in the accounting's dialog: every form
// offered, the category's variables, the rule written into the asset.
TEST_F(EdicaoDeBens, RegraDeContabilizacaoPeloDialogo)
{
    TEdicaoBens e(nullptr, true);
    e.LiberarAoFechar = false;
    e.btnIncluir->click();
    int vezes = 0;
    // Takes the place of the modal loop while it is in scope: the lambda gets the dialog, acts as
    // the operator and returns the result. A window of another type is cancelled at once, so it
    // cannot stop the test.
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *d = qobject_cast<TContabilizacao *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        ++vezes;
        EXPECT_TRUE(d->rbtExpressao->isEnabled());
        EXPECT_EQ(d->Variaveis().size(), 2);
        EXPECT_EQ(d->rbtMacro->text(), QString::fromUtf8("Substituir as interrogações pelo código contábil da categoria"));
        d->rbtExpressao->setChecked(true);
        d->edtExpressao->setText(QString::fromUtf8("'1.2.' + Código"));
        // The OK click lets the dialog set its own modal result, which is then read back;
        // returning a fixed value would skip whatever the dialog does on OK.
        d->btnOk->click();
        return ui::modalResult(d);
    });
    auto *botao = e.findChild<QPushButton *>(QStringLiteral("btnContabilizacao"));
    ASSERT_NE(botao, nullptr);
    botao->click();
    // The expectations about the dialog are inside the lambda, so without this count they would
    // pass unnoticed if the dialog never opened.
    EXPECT_EQ(vezes, 1);
    // The rule reaches the field in square brackets, which were not typed: '1.2.' + Código becomes
    // ['1.2.' + Código]. The field is read from the record still being inserted, as nothing is
    // saved in this test.
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QString::fromUtf8("Contabilização")).asString(), QString::fromUtf8("['1.2.' + Código]"));
}

// A CIAP asset's entry documents, other credits and exit documents are saved with it; an entry
// document's access key goes with the electronic models only, and a refused one saves nothing.
TEST_F(EdicaoDeBens, DocumentosDoCIAPSalvosComOBem)
{
    TEdicaoBens e(nullptr, true);
    e.LiberarAoFechar = false;
    // Models 55 and 57 are refused without a key and 01 is refused with one; the last two rows are
    // the valid counterparts. The check runs when the document's row is posted, before any asset
    // is saved.
    const struct {
        const char *modelo, *chave, *mensagem;
    } casos[] = {
        {"55", "", "A Chave deve ser informada quando se tratar de documento eletrônico."},
        {"57", "", "A Chave deve ser informada quando se tratar de documento eletrônico."},
        {"01", "31260100000000000000550010000000011000000010", "A Chave só deve ser informada quando se tratar de documento eletrônico."},
        {"01", "", ""},
        {"55", "31260100000000000000550010000000011000000010", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.chave);
        e.qryDocsEntrada.append();
        e.qryDocsEntrada.fieldByName(QStringLiteral("CodDocFiscal")).setValue(QString::fromLatin1(c.modelo));
        e.qryDocsEntrada.fieldByName(QStringLiteral("Chave_NFE_CTE")).setValue(*c.chave ? QVariant(QString::fromLatin1(c.chave)) : QVariant());
        if (*c.mensagem) {
            try {
                e.qryDocsEntrada.post();
                ADD_FAILURE() << "accepted";
            } catch (const EErro &erro) {
                EXPECT_EQ(erro.Mensagem(), QString::fromUtf8(c.mensagem));
            }
        } else {
            EXPECT_NO_THROW(e.qryDocsEntrada.post());
        }
        // Drops the row that a refused post left pending; after an accepted post there is nothing
        // to cancel. So of the five cases two rows remain.
        e.qryDocsEntrada.cancel();
    }
    EXPECT_EQ(e.qryDocsEntrada.recordCount(), 2);

    // Starting the asset also empties the documents: the two rows accepted above are not among
    // those found in DocEntradaCIAP at the end.
    e.btnIncluir->click();
    // All that kind 'B' demands is given, so that the later refusal can come from the document
    // alone.
    for (const auto &[coluna, valor] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"DESRESBEM", QStringLiteral("Torno")}, {"DESBEM", QStringLiteral("Torno CNC marca X")}, {"LOCAL", QStringLiteral("L1")},
             {"CODCTA", QStringLiteral("1.2.3")}, {"CONTACC", QStringLiteral("CC1")}, {"FUNC", QStringLiteral("Usinagem")},
             {"Tipo_CIAP", QStringLiteral("B")}, {"MotivoSaídaCIAP", QStringLiteral("AT")}})
        Campo(e, coluna, valor);
    EXPECT_TRUE(e.grdDocsEntrada->isEnabled());
    e.qryDocsEntrada.append();
    e.qryDocsEntrada.fieldByName(QStringLiteral("CodDocFiscal")).setValue(QStringLiteral("01"));
    e.qryDocsEntrada.fieldByName(QStringLiteral("ICMS_OP")).setValue(1200.0);
    e.qryDocsEntrada.post();
    e.qryOutrosCreditos.append();
    e.qryOutrosCreditos.fieldByName(QStringLiteral("NumeroParcela")).setValue(3);
    e.qryOutrosCreditos.fieldByName(QStringLiteral("ValorParcela")).setValue(25.0);
    e.qryOutrosCreditos.post();
    e.qryDocsSaida.append();
    e.qryDocsSaida.fieldByName(QStringLiteral("Numdoc")).setValue(77);
    e.qryDocsSaida.post();
    // an electronic document without its key refuses the whole save
    e.qryDocsEntrada.append();
    // This row is left unposted on purpose: the save has to post it itself, and the refusal then
    // arrives as a message from Aplicar and not as an exception in the test.
    e.qryDocsEntrada.fieldByName(QStringLiteral("CodDocFiscal")).setValue(QStringLiteral("55"));
    EXPECT_EQ(Aplicar(e), QString::fromUtf8("A Chave deve ser informada quando se tratar de documento eletrônico."));
    // Neither the asset nor the valid "01" document already posted in the editor may reach the
    // database when one document is refused.
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from BENS")).value(0).value(0).toInt(), 0);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DocEntradaCIAP")).value(0).value(0).toInt(), 0);
    // The refused save kept everything typed, with the last row still open, so adding the key is
    // enough for the second attempt to save the whole set.
    e.qryDocsEntrada.fieldByName(QStringLiteral("Chave_NFE_CTE")).setValue(QStringLiteral("31260100000000000000550010000000011000000010"));
    ASSERT_EQ(Aplicar(e), QString());
    // The number is known once the asset is saved. The test never sets Bem in the documents, so
    // the queries below prove that the save gave the asset's number to the rows of all three
    // tables.
    const int bem = Linhas(QStringLiteral("select NUMBEM from BENS")).value(0).value(0).toInt();
    EXPECT_EQ(Linhas(QStringLiteral("select Bem, CodDocFiscal, ICMS_OP from DocEntradaCIAP order by ID")),
              (QList<QVariantList>{{bem, QStringLiteral("01"), 1200.0}, {bem, QStringLiteral("55"), QVariant()}}));
    EXPECT_EQ(Linhas(QStringLiteral("select Bem, NumeroParcela, ValorParcela from OutrosCreditosCIAP")),
              (QList<QVariantList>{{bem, 3, 25.0}}));
    EXPECT_EQ(Linhas(QStringLiteral("select Bem, Numdoc from DocSaídaCIAP")), (QList<QVariantList>{{bem, 77}}));
}

// What the CIAP kind, the exit reason and the PIS/COFINS credit leave open to typing, and Enter
// on the last computation's date going on to the next CIAP page.
TEST_F(EdicaoDeBens, ControlesDoCIAPEDoPIS)
{
    TEdicaoBens e(nullptr, true);
    e.LiberarAoFechar = false;
    e.show();
    e.btnIncluir->click();
    // The four flags say whether the box of the constructed asset shows, whether the "is
    // constructed" one shows, whether the three CIAP pages are enabled and whether the exit
    // documents' grid is. The first three follow the kind, and 'C' swaps the two boxes. The last
    // follows the reason: open with "AT", closed with "PE" or none.
    const struct {
        const char *tipo, *motivo;
        bool construido, eConstruido, paginas, saidas;
    } casos[] = {
        {"B", "AT", false, true, true, true},
        {"C", "PE", true, false, true, false},
        {"N", "AT", false, true, false, true},
        {"", "", false, true, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        Campo(e, "Tipo_CIAP", *c.tipo ? QVariant(QString::fromLatin1(c.tipo)) : QVariant());
        Campo(e, "MotivoSaídaCIAP", *c.motivo ? QVariant(QString::fromLatin1(c.motivo)) : QVariant());
        // isHidden() tells whether the box itself was hidden. isVisible() would also be false just
        // because another page is in front.
        EXPECT_EQ(!e.grpBemConstruido->isHidden(), c.construido);
        EXPECT_EQ(!e.grpEBemConstruido->isHidden(), c.eConstruido);
        for (QWidget *p : {e.tbsDocsEntrada, e.tbsOutrosCreditos, e.tbsSaidaCIAP})
            EXPECT_EQ(p->isEnabled(), c.paginas) << p->objectName().toStdString();
        // Asked relative to its page, because the page has a state of its own: with 'N' and "AT"
        // the page is disabled, and yet the grid must be open in itself.
        EXPECT_EQ(e.grdDocsSaida->isEnabledTo(e.tbsSaidaCIAP), c.saidas);
    }
    // The last case left the kind null, so the combo shows nothing; a code written to the field
    // must bring its item back.
    EXPECT_EQ(e.cbxTipoCIAP->currentText(), QString());
    Campo(e, "Tipo_CIAP", QStringLiteral("B"));
    EXPECT_EQ(e.cbxTipoCIAP->currentText(), QStringLiteral("Bem Imobilizado"));

    // The credit opens in two steps: ticking the box stores 'S' and enables the outer panel, while
    // the base panel stays closed until a credit nature is given, here "10".
    EXPECT_FALSE(e.pnlPISCOFINS->isEnabled());
    e.cbxTemCredPIS->click();
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("TemCredPIS")).asString(), QStringLiteral("S"));
    EXPECT_TRUE(e.pnlPISCOFINS->isEnabled());
    EXPECT_FALSE(e.pnlBaseCredito->isEnabled());
    Campo(e, "NAT_BC_CRED", QStringLiteral("10"));
    EXPECT_TRUE(e.pnlBaseCredito->isEnabled());

    // pgcCIAP is nested, so the outer tabs are first turned to the page that is its parent. The
    // date box has to be on a page in front to take the focus and the key.
    e.pgcBens->setCurrentWidget(e.pgcCIAP->parentWidget());
    e.pgcCIAP->setCurrentIndex(0);
    auto *data = e.findChild<QWidget *>(QString::fromUtf8("edtDataÚltimaApuração"));
    ASSERT_NE(data, nullptr);
    data->setFocus();
    QTest::keyClick(data, Qt::Key_Return);
    EXPECT_EQ(e.pgcCIAP->currentWidget(), e.tbsDocsEntrada);
}

// The installation that asks it requires every asset's cost centre, then its place.
TEST_F(EdicaoDeBens, CentroDeCustoELocalExigidosPelaInstalacao)
{
    // Set before the editor is built. It outlasts the editor, so it is turned off at the end of
    // the test; the checks in between are EXPECTs, which don't leave the function, so a failed one
    // doesn't skip that.
    DefinirPersonalizacaoCliente(17, true);
    TEdicaoBens e(nullptr, true);
    e.LiberarAoFechar = false;
    e.btnIncluir->click();
    Campo(e, "DESRESBEM", QStringLiteral("Mesa"));
    Campo(e, "DTAAQS", DiaB(2026, 4, 2));
    Campo(e, "VALAQS", 300.0);
    // Cost centre and place are both missing, and just the first is named; the place is asked for
    // once the cost centre is filled. The record stays open after each refusal, so one field at a
    // time is added.
    EXPECT_EQ(Aplicar(e), QString::fromUtf8("O Centro de Custo (Aba->Principal) deve ser informado."));
    Campo(e, "CONTACC", QStringLiteral("CC1"));
    EXPECT_EQ(Aplicar(e), QString::fromUtf8("O Local (Aba->Principal) deve ser informado."));
    Campo(e, "LOCAL", QStringLiteral("L1"));
    EXPECT_EQ(Aplicar(e), QString());
    DesligarTodasAsPersonalizacoes();
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from BENS")).value(0).value(0).toInt(), 1);
}

// The CIAP and PIS/COFINS boxes are lists of codes: a letter typed picks the item it starts,
// a letter of none leaves the item shown, and the asset saves with the codes chosen. A box
// that took the letter after the item's text held a value the column refuses, and the save
// stopped without a word.
TEST_F(EdicaoDeBens, ListasDeCodigosDigitadasPeloTeclado)
{
    TEdicaoBens e(nullptr, true);
    e.LiberarAoFechar = false;
    e.show();
    e.btnIncluir->click();
    Campo(e, "DESRESBEM", QStringLiteral("Torno"));
    Campo(e, "DTAAQS", DiaB(2026, 4, 2));
    Campo(e, "VALAQS", 300.0);
    MostrarPagina(e, e.cbxTemCredPIS);
    // The click falls 8 pixels from the left edge, on the box itself, since the widget's middle
    // may lie beyond its text. It comes before the loop because the credit panel is disabled until
    // this is ticked, and the loop demands that each combo be enabled.
    QTest::mouseClick(e.cbxTemCredPIS, Qt::LeftButton, {}, QPoint(8, e.cbxTemCredPIS->height() / 2));
    // "T" in the first row begins no item, so the kind stays at 'N', which a new asset has from
    // the start. The other letters pick an item, and the field must receive its code: "m" gives
    // "04", not the letter or the item's text.
    const struct {
        const char *combo, *teclas, *coluna, *codigo;
    } casos[] = {
        {"cbxTipoCIAP", "T", "Tipo_CIAP", "N"},
        {"cbxTipo", "m", "Tipo", "04"},
        {"cbxUtilizacao", "l", "Utilização", "3"},
        {"cbxNAT_BC_CRED", "a", "NAT_BC_CRED", "10"},
        {"cbxParcelasCredPIS", "4", "ParcelasCredPIS", "4"},
    };
    presenter.shown.clear();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.combo);
        auto *combo = e.findChild<TwwDBComboBox *>(QString::fromLatin1(c.combo));
        ASSERT_NE(combo, nullptr);
        MostrarPagina(e, combo);
        ASSERT_TRUE(combo->isEnabled());
        combo->setFocus();
        QTest::keyClicks(combo, QString::fromLatin1(c.teclas));
        // Tab leaves the combo as an operator would, so the field is checked after the control has
        // dealt with losing the focus.
        QTest::keyClick(combo, Qt::Key_Tab);
        EXPECT_EQ(e.TabelaEdicao.fieldByName(QString::fromUtf8(c.coluna)).asString().trimmed(), QString::fromLatin1(c.codigo));
    }
    EXPECT_EQ(presenter.texts().join(u'\n'), QString());
    EXPECT_EQ(Aplicar(e), QString());
    // A silent Aplicar is not enough here: a record still in Insert would mean that the save
    // stopped without a message.
    EXPECT_NE(e.TabelaEdicao.state(), db::DatasetState::Insert);
    EXPECT_EQ(Linhas(QString::fromUtf8("select Tipo_CIAP, TemCredPIS, Tipo, Utilização, NAT_BC_CRED, ParcelasCredPIS from BENS")),
              (QList<QVariantList>{{QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("04"), QStringLiteral("3"),
                                    QStringLiteral("10"), QStringLiteral("4")}}));
}

// The acquisition's counter-account is looked up among the plan's analytic accounts: a code
// typed shows its description, a description picked writes its code, and the occurrence keeps
// the code, shown again with its description when the asset is read.
TEST_F(EdicaoDeBens, ContraPartidaDaAquisicaoPelaPesquisa)
{
    // One plan with two accounts of type 'A' and one of type 'S'. It is inserted before the editor
    // is created, so that the lookup has it to read.
    for (const char *sql : {"insert into LCBA1Hdr (NUMPLC, Data) values (1, '2019-01-01')",
                            "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                            "(1, '1101', 'Bancos', 'D', 'A'), (1, '2101', 'Fornecedores', 'C', 'A'), (1, '2000', 'Passivo', 'C', 'S')"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TEdicaoBens e(nullptr, false);
    e.LiberarAoFechar = false;
    e.show();
    e.btnIncluir->click();
    // Two of the three: "Passivo" is of type 'S' and stays out.
    EXPECT_EQ(e.cbxContaAquisicao->count(), 2);
    MostrarPagina(e, e.edtContaAquisicao);
    e.edtContaAquisicao->setFocus();
    QTest::keyClicks(e.edtContaAquisicao, QStringLiteral("1101"));
    QTest::keyClick(e.edtContaAquisicao, Qt::Key_Tab);
    EXPECT_EQ(e.cbxContaAquisicao->currentText(), QStringLiteral("Bancos"));

    // the lookup lists by description: the one after "Bancos"
    e.cbxContaAquisicao->setFocus();
    // From "Bancos" one step down reaches "Fornecedores", and leaving the lookup writes its code,
    // 2101, over the 1101 typed in the box.
    QTest::keyClick(e.cbxContaAquisicao, Qt::Key_Down);
    QTest::keyClick(e.cbxContaAquisicao, Qt::Key_Tab);
    EXPECT_EQ(e.edtContaAquisicao->text(), QStringLiteral("2101"));

    Campo(e, "DESRESBEM", QStringLiteral("Prensa"));
    Campo(e, "DTAAQS", DiaB(2026, 4, 8));
    Campo(e, "VALAQS", 900.0);
    ASSERT_EQ(Aplicar(e), QString());
    EXPECT_EQ(Linhas(QStringLiteral("select CTALCT from OCORBEM where OCORRENCIA='Q'")), (QList<QVariantList>{{QStringLiteral("2101")}}));

    TEdicaoBens registro(nullptr, true);
    registro.LiberarAoFechar = false;
    // To show a given asset the dataset is closed, CHAVE receives its NUMBEM and the dataset is
    // opened again, as the parameter is used when the query runs. The later tests read their
    // assets back in this way too.
    registro.TabelaEdicao.close();
    registro.TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(Linhas(QStringLiteral("select NUMBEM from BENS")).value(0).value(0));
    registro.TabelaEdicao.open();
    // The counter-account is stored in the occurrence and not in the asset, so this also proves
    // that the register looks up the 'Q' row on reading.
    EXPECT_EQ(registro.edtContaAquisicao->text(), QStringLiteral("2101"));
    EXPECT_EQ(registro.cbxContaAquisicao->currentText(), QStringLiteral("Fornecedores"));
}

// The posting accounts of a new asset account, each with the lookup of its kind: credit accounts
// for the accumulated depreciation, debit ones for expense and cost, any for the rest; once the
// account has them they are shown, not edited, even one outside today's lists.
TEST_F(EdicaoDeBens, ContasDoBemPelaPesquisa)
{
    for (const char *sql : {"insert into LCBA1Hdr (NUMPLC, Data) values (1, '2019-01-01')",
                            "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                            "(1, '1101', 'Bancos', 'D', 'A'), (1, '1201', 'Depreciação acumulada', 'C', 'A'), "
                            "(1, '2101', 'Fornecedores', 'C', 'A'), (1, '3101', 'Despesa de depreciação', 'D', 'A'), "
                            "(1, '2000', 'Passivo', 'C', 'S')"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    TEdicaoBens e(nullptr, false);
    e.LiberarAoFechar = false;
    e.show();
    e.btnIncluir->click();
    // Of the five accounts four are of type 'A', two with nature 'C' and two with 'D'. So 4 means
    // a list of any nature and 2 a filtered one. A count of 2 doesn't tell credit from debit; the
    // accounts picked below do.
    const struct {
        const char *Coluna;
        int Contas;
    } listas[] = {{"CTAREAV", 4}, {"CTADEPACMC", 2}, {"CTADSPDEPC", 2}, {"CTACORMONC", 4}, {"CTACSTDEPC", 2}, {"CTADEPACIR", 2}, {"CTADSPDDIR", 2}};
    for (const auto &l : listas) {
        SCOPED_TRACE(l.Coluna);
        // value() gives a null pointer for a column with no lookup, so this must stop the test
        // before count() is called on it.
        ASSERT_TRUE(e.PesquisasDasContas.value(QString::fromLatin1(l.Coluna)));
        EXPECT_EQ(e.PesquisasDasContas.value(QString::fromLatin1(l.Coluna))->count(), l.Contas);
    }
    auto edicao = [&e](const char *c) { return e.ContasDoBem.value(QString::fromLatin1(c)); };
    auto pesquisa = [&e](const char *c) { return e.PesquisasDasContas.value(QString::fromLatin1(c)); };
    MostrarPagina(e, edicao("CTADEPACMC"));
    edicao("CTADEPACMC")->setFocus();
    QTest::keyClicks(edicao("CTADEPACMC"), QStringLiteral("1201"));
    QTest::keyClick(edicao("CTADEPACMC"), Qt::Key_Tab);
    EXPECT_EQ(pesquisa("CTADEPACMC")->currentText(), QString::fromUtf8("Depreciação acumulada"));

    // the expense lists debit accounts only: the one before "Despesa de depreciação" is "Bancos"
    edicao("CTADSPDEPC")->setFocus();
    QTest::keyClicks(edicao("CTADSPDEPC"), QStringLiteral("3101"));
    QTest::keyClick(edicao("CTADSPDEPC"), Qt::Key_Tab);
    EXPECT_EQ(pesquisa("CTADSPDEPC")->currentText(), QString::fromUtf8("Despesa de depreciação"));
    pesquisa("CTADSPDEPC")->setFocus();
    // In order of description "Depreciação acumulada" comes between "Bancos" and "Despesa de
    // depreciação". One step up reaching "Bancos" therefore proves that the credit account isn't
    // in this list.
    QTest::keyClick(pesquisa("CTADSPDEPC"), Qt::Key_Up);
    QTest::keyClick(pesquisa("CTADSPDEPC"), Qt::Key_Tab);
    EXPECT_EQ(edicao("CTADSPDEPC")->text(), QStringLiteral("1101"));

    Campo(e, "DESRESBEM", QStringLiteral("Prensa"));
    Campo(e, "CODCTA", QStringLiteral("1101"));
    Campo(e, "DTAAQS", DiaB(2026, 4, 8));
    Campo(e, "VALAQS", 900.0);
    ASSERT_EQ(Aplicar(e), QString());
    // The posting accounts belong to the asset's account and are found in its TABCTA row. The
    // expense is 1101, the one picked in the lookup, not the 3101 typed before it.
    EXPECT_EQ(Linhas(QStringLiteral("select CTADEPACMC, CTADSPDEPC from TABCTA where CODCTA='1101'")),
              (QList<QVariantList>{{QStringLiteral("1201"), QStringLiteral("1101")}}));

    // stored before the plan changed: outside the list, shown as it is
    ModuloDados->Empresa.execute(QStringLiteral("update TABCTA set CTACORMONC='9999' where CODCTA='1101'"));
    TEdicaoBens registro(nullptr, true);
    registro.LiberarAoFechar = false;
    registro.show();
    registro.TabelaEdicao.close();
    registro.TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(Linhas(QStringLiteral("select NUMBEM from BENS")).value(0).value(0));
    registro.TabelaEdicao.open();
    // 9999 is in no plan, so its box must keep the code while the lookup beside it has no
    // description to show.
    QLineEdit *correcao = registro.ContasDoBem.value(QStringLiteral("CTACORMONC"));
    EXPECT_EQ(registro.ContasDoBem.value(QStringLiteral("CTADEPACMC"))->text(), QStringLiteral("1201"));
    EXPECT_EQ(registro.PesquisasDasContas.value(QStringLiteral("CTADEPACMC"))->currentText(), QString::fromUtf8("Depreciação acumulada"));
    EXPECT_EQ(correcao->text(), QStringLiteral("9999"));
    EXPECT_EQ(registro.PesquisasDasContas.value(QStringLiteral("CTACORMONC"))->currentText(), QString());
    // The asset's account already has its row in TABCTA, so for each of these columns both the box
    // and the lookup must refuse changes.
    for (const QString &c : assets::ColunasDeContasDoBem()) {
        SCOPED_TRACE(c.toStdString());
        EXPECT_TRUE(registro.ContasDoBem.value(c)->isReadOnly());
        EXPECT_FALSE(registro.PesquisasDasContas.value(c)->isEnabled());
    }
    presenter.shown.clear();
    MostrarPagina(registro, correcao);
    // Entering and leaving the box must neither complain about the unlisted code nor clear it. The
    // messages are emptied beforehand, so that just this passage of focus is judged.
    correcao->setFocus();
    registro.ContasDoBem.value(QStringLiteral("CTAREAV"))->setFocus();
    EXPECT_EQ(presenter.texts().join(u'\n'), QString());
    EXPECT_EQ(correcao->text(), QStringLiteral("9999"));
}

// The places, cost centres, people, vehicles and assets the record's codes name, each picked by
// its description in the lookup beside its box: the asset saves the codes and shows their
// descriptions again when read. Inactive people and cost centres are not offered, yet a code
// stored before its row became inactive stays and saves as it is.
TEST_F(EdicaoDeBens, PesquisasAoLadoGravamOCodigoEscolhido)
{
    for (const char *sql : {"insert into LOCAL (LOCAL, DESCLOC) values ('L1', 'Oficina'), ('L2', 'Almoxarifado')",
                            "insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('CC1', 'Produção', 'N'), ('CC2', 'Vendas', 'N'), "
                            "('CC9', 'Encerrado', 'S')",
                            "insert into \"Veículo\" (\"Veículo\", \"Descrição\", Placa) values (10, 'Caminhonete', 'ABC1D23')",
                            "insert into BENS (NUMBEM, DESRESBEM, SITBEM, Tipo_CIAP, eBemConstruido) values (100, 'Silo', 'A', 'N', 'S'), "
                            "(101, 'Prensa', 'A', 'N', 'N')"})
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // People are kept in the general database, not in the company's, hence the other connection.
    // One of the three is inactive.
    ModuloDados->Geral.execute(QString::fromUtf8(
        "insert into CADASTRO (NUMCAD, NOMECAD, Inativo) values (1, 'Ana', 'N'), (2, 'Bruno', 'N'), (3, 'Carla', 'S')"));
    TEdicaoBens e(nullptr, true);
    e.LiberarAoFechar = false;
    e.show();
    e.btnIncluir->click();
    Campo(e, "DESRESBEM", QStringLiteral("Torno"));
    Campo(e, "DESBEM", QStringLiteral("Torno mecânico"));
    Campo(e, "CODCTA", QStringLiteral("1.2.3"));
    Campo(e, "DTAAQS", DiaB(2026, 4, 2));
    Campo(e, "VALAQS", 300.0);
    // a component: the box of the constructed asset it belongs to is shown
    Campo(e, "Tipo_CIAP", QStringLiteral("C"));
    // The counts follow the rows inserted above: two active people of three, two active cost
    // centres of three, both assets as a possible parent, but just one as constructed asset, since
    // "Silo" alone has eBemConstruido 'S'. The order of the rows is used again when the saved
    // asset is read.
    const struct {
        const char *coluna, *descricao;
        int itens;
        QVariant codigo;
    } casos[] = {
        {"AGREGADO", "Prensa", 2, 101},
        {"LOCAL", "Oficina", 2, QStringLiteral("L1")},
        {"RESPONSAV", "Ana", 2, 1},
        {"CONTACC", "Vendas", 2, QStringLiteral("CC2")},
        {"FABRICANTE", "Bruno", 2, 2},
        {"VEICULO", "Caminhonete", 1, 10},
        {"BEMCONSTRUÍDO", "Silo", 1, 100},
    };
    presenter.shown.clear();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        TDBEdicaoPesquisa *p = e.Pesquisas.value(QString::fromUtf8(c.coluna));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->count(), c.itens);
        // The lookups are on different pages, and one that isn't in front would fail the
        // visibility check and not take the keys.
        MostrarPagina(e, p);
        ASSERT_TRUE(p->isVisible());
        p->setFocus();
        QTest::keyClicks(p, QString::fromUtf8(c.descricao));
        QTest::keyClick(p, Qt::Key_Tab);
        // The description was typed in the lookup, and the box beside it must now show the code:
        // "Prensa" gives 101.
        EXPECT_EQ(e.Campos.value(QString::fromUtf8(c.coluna))->text(), c.codigo.toString());
    }
    EXPECT_EQ(presenter.texts().join(u'\n'), QString());
    ASSERT_EQ(Aplicar(e), QString());
    // the asset saved may now be another's
    EXPECT_EQ(e.Pesquisas.value(QStringLiteral("AGREGADO"))->count(), 3);
    // The columns must stay in the order of the table of cases, because the loop pairs them by
    // position.
    const QString colunas = QString::fromUtf8("AGREGADO, LOCAL, RESPONSAV, CONTACC, FABRICANTE, \"Veículo\", \"BemConstruído\"");
    const auto gravado = Linhas(QStringLiteral("select %1 from BENS where DESRESBEM='Torno'").arg(colunas));
    ASSERT_EQ(gravado.size(), 1);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        SCOPED_TRACE(casos[i].coluna);
        // Compared as trimmed text, so that numbers and codes go through one check and blanks
        // padding a column don't matter.
        EXPECT_EQ(gravado[0][i].toString().trimmed(), casos[i].codigo.toString());
    }

    // read again, each code shows its description; a person made inactive since keeps the code
    ModuloDados->Geral.execute(QStringLiteral("update CADASTRO set Inativo='S' where NUMCAD=1"));
    // Searched by description, as BENS now has three assets.
    const QVariant bem = Linhas(QStringLiteral("select NUMBEM from BENS where DESRESBEM='Torno'")).value(0).value(0);
    TEdicaoBens registro(nullptr, true);
    registro.LiberarAoFechar = false;
    registro.show();
    registro.TabelaEdicao.close();
    registro.TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(bem);
    registro.TabelaEdicao.open();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        // Compared as a QByteArray because == between two char pointers would compare addresses.
        // The responsible person, now inactive, is the one case whose lookup must be blank while
        // its code stays in the box.
        const bool inativo = QByteArray(c.coluna) == "RESPONSAV";
        EXPECT_EQ(registro.Pesquisas.value(QString::fromUtf8(c.coluna))->currentText(), inativo ? QString() : QString::fromUtf8(c.descricao));
        EXPECT_EQ(registro.Campos.value(QString::fromUtf8(c.coluna))->text(), c.codigo.toString());
    }
    // Changes two fields that have nothing to do with the inactive person: the save must not
    // complain, and RESPONSAV must still be 1 afterwards.
    registro.TabelaEdicao.edit();
    Campo(registro, "MODELO", QStringLiteral("T-200"));
    Campo(registro, "eBemConstruido", QStringLiteral("S"));
    EXPECT_EQ(Aplicar(registro), QString());
    // The asset was just marked as constructed, so it joins "Silo" in this list, which goes from 1
    // to 2 once the save is done.
    EXPECT_EQ(registro.Pesquisas.value(QString::fromUtf8("BEMCONSTRUÍDO"))->count(), 2);
    EXPECT_EQ(Linhas(QStringLiteral("select RESPONSAV, MODELO from BENS where NUMBEM=%1").arg(bem.toInt())),
              (QList<QVariantList>{{1, QStringLiteral("T-200")}}));
}

// The yes-or-no, account and situation combos and the credit box store their codes; a stored
// situation of no item ('I', which the reports print as inactive) is shown as it is.
TEST_F(EdicaoDeBens, CombosGravamSeusCodigos)
{
    TEdicaoBens e(nullptr, true);
    e.LiberarAoFechar = false;
    e.show();
    e.btnIncluir->click();
    Campo(e, "DESRESBEM", QStringLiteral("Galpão"));
    Campo(e, "DTAAQS", DiaB(2026, 4, 2));
    Campo(e, "VALAQS", 300.0);
    // no code: the depreciation goes to the expense account
    EXPECT_EQ(e.cbxContaDepreciacao->currentText(), QString::fromUtf8("Despesa de depreciação"));
    // One letter picks the item and the field gets the code, which need not be that letter's word:
    // "Baixado" is stored as 'B'. The last row replaces the 'A' that a new asset starts with.
    const struct {
        const char *combo, *tecla, *texto, *coluna, *codigo;
    } casos[] = {
        {"cbxContaDepreciacao", "C", "Custo de depreciação", "ContaDepreciação", "C"},
        {"cbxOrigemAtivoCirculante", "S", "Sim", "OrigemAtivoCirculante", "S"},
        {"cbxEBemConstruido", "N", "Não", "eBemConstruido", "N"},
        {"cbxSituacao", "B", "Baixado", "SITBEM", "B"},
    };
    presenter.shown.clear();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.combo);
        auto *combo = e.findChild<TwwDBComboBox *>(QString::fromLatin1(c.combo));
        ASSERT_NE(combo, nullptr);
        MostrarPagina(e, combo);
        ASSERT_TRUE(combo->isVisible());
        combo->setFocus();
        QTest::keyClicks(combo, QString::fromLatin1(c.tecla));
        QTest::keyClick(combo, Qt::Key_Tab);
        EXPECT_EQ(combo->currentText(), QString::fromUtf8(c.texto));
        EXPECT_EQ(e.TabelaEdicao.fieldByName(QString::fromUtf8(c.coluna)).asString().trimmed(), QString::fromLatin1(c.codigo));
    }
    MostrarPagina(e, e.chkSemCreditoPIS);
    // This box works in the negative: ticked, it stores 'N' in "Crédito PIS", as the query below
    // shows, and 'N' read back must tick it again.
    QTest::mouseClick(e.chkSemCreditoPIS, Qt::LeftButton, {}, QPoint(8, e.chkSemCreditoPIS->height() / 2));
    EXPECT_EQ(presenter.texts().join(u'\n'), QString());
    ASSERT_EQ(Aplicar(e), QString());
    EXPECT_EQ(Linhas(QString::fromUtf8("select \"ContaDepreciação\", OrigemAtivoCirculante, eBemConstruido, SITBEM, \"Crédito PIS\" from BENS")),
              (QList<QVariantList>{{QStringLiteral("C"), QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("N")}}));

    // Written by SQL because the combo has no item for 'I' and could not produce it.
    ModuloDados->Empresa.execute(QStringLiteral("update BENS set SITBEM='I'"));
    TEdicaoBens registro(nullptr, true);
    registro.LiberarAoFechar = false;
    registro.TabelaEdicao.close();
    registro.TabelaEdicao.paramByName(QStringLiteral("CHAVE")).setValue(Linhas(QStringLiteral("select NUMBEM from BENS")).value(0).value(0));
    registro.TabelaEdicao.open();
    EXPECT_EQ(registro.cbxSituacao->currentText(), QStringLiteral("I"));
    EXPECT_TRUE(registro.chkSemCreditoPIS->isChecked());
    // a listed value puts the one of no item away
    registro.TabelaEdicao.edit();
    Campo(registro, "SITBEM", QStringLiteral("A"));
    EXPECT_EQ(registro.cbxSituacao->currentText(), QStringLiteral("Ativo"));
    // Three situations are listed; a fourth item would mean that the 'I' shown a moment ago had
    // stayed in the list.
    EXPECT_EQ(registro.cbxSituacao->count(), 3);
}

// The CIAP documents' emitter is picked from the people's list in its cell and shown by name
// beside it, also once the person is inactive; the issuer indicator stores its code.
TEST_F(EdicaoDeBens, EmitenteDosDocumentosDoCIAP)
{
    ModuloDados->Geral.execute(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, Inativo) values (5, 'Metalúrgica Sul', 'N'), "
                                                 "(6, 'Antiga Ltda', 'S')"));
    TEdicaoBens e(nullptr, true);
    e.LiberarAoFechar = false;
    e.show();
    e.btnIncluir->click();
    for (const auto &[coluna, valor] : std::initializer_list<std::pair<const char *, QVariant>>{
             {"DESRESBEM", QStringLiteral("Torno")}, {"DESBEM", QStringLiteral("Torno CNC")}, {"LOCAL", QStringLiteral("L1")},
             {"CODCTA", QStringLiteral("1.2.3")}, {"CONTACC", QStringLiteral("CC1")}, {"FUNC", QStringLiteral("Usinagem")},
             {"Tipo_CIAP", QStringLiteral("B")}, {"DTAAQS", DiaB(2026, 4, 2)}, {"VALAQS", 300.0}})
        Campo(e, coluna, valor);
    // The second person is inactive and isn't offered, though a document may still refer to them,
    // as the second row below does.
    EXPECT_EQ(e.cbxEmitenteEntrada->count(), 1);
    MostrarPagina(e, e.grdDocsEntrada);
    // MostrarPagina turned the outer tabs to the CIAP page; the documents' inner page has to be
    // chosen separately before the grid can be used.
    e.pgcCIAP->setCurrentWidget(e.tbsDocsEntrada);
    TGradeEdicao *g = e.grdDocsEntrada;
    e.qryDocsEntrada.append();
    e.qryDocsEntrada.fieldByName(QStringLiteral("CodDocFiscal")).setValue(QStringLiteral("01"));
    // each cell takes the control the grid lends it, typed as the operator types
    const auto celula = [g](const char *campo) {
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->fieldAtColumn(c) && g->fieldAtColumn(c)->fieldName() == QString::fromLatin1(campo))
                return g->model()->index(g->currentIndex().row(), c);
        return QModelIndex();
    };
    // The first tuple spells out the type and the second takes it. Typing "5" gives the person
    // with that number; "T" picks the issuer item whose code is 1.
    for (const auto &[campo, controle, texto] :
         {std::tuple<const char *, QComboBox *, const char *>{"NumEmitente", e.cbxEmitenteEntrada, "5"},
          {"IndEmitente", e.cbxIndEmitenteEntrada, "T"}}) {
        SCOPED_TRACE(campo);
        const QModelIndex i = celula(campo);
        ASSERT_TRUE(i.isValid());
        g->setFocus();
        g->setCurrentIndex(i);
        // The combo belongs to the grid and is on view just while its cell is edited, so the cell
        // is made current and opened before the control gets the focus and the keys.
        g->edit(i);
        ASSERT_TRUE(controle->isVisible());
        controle->setFocus();
        QTest::keyClicks(controle, QString::fromLatin1(texto));
        QTest::keyClick(controle, Qt::Key_Tab);
    }
    EXPECT_EQ(e.qryDocsEntrada.fieldByName(QStringLiteral("NumEmitente")).asInteger(), 5);
    // The name isn't typed or set: it follows the number in NumEmitente.
    EXPECT_EQ(e.qryDocsEntrada.fieldByName(QStringLiteral("NomeEmitente")).asString(), QString::fromUtf8("Metalúrgica Sul"));
    EXPECT_EQ(e.qryDocsEntrada.fieldByName(QStringLiteral("IndEmitente")).asString(), QStringLiteral("1"));
    e.qryDocsEntrada.post();
    e.qryDocsEntrada.append();
    e.qryDocsEntrada.fieldByName(QStringLiteral("CodDocFiscal")).setValue(QStringLiteral("01"));
    // Set by code, as the list doesn't offer this person; the name must be found all the same, so
    // it can't come from the list of active people.
    e.qryDocsEntrada.fieldByName(QStringLiteral("NumEmitente")).setValue(6);
    EXPECT_EQ(e.qryDocsEntrada.fieldByName(QStringLiteral("NomeEmitente")).asString(), QStringLiteral("Antiga Ltda"));
    e.qryDocsEntrada.post();
    ASSERT_EQ(Aplicar(e), QString());
    // Ordered by ID, the rows come in the order typed. The second document never got an issuer
    // indicator, so its column is null.
    EXPECT_EQ(Linhas(QStringLiteral("select NumEmitente, IndEmitente from DocEntradaCIAP order by ID")),
              (QList<QVariantList>{{5, QStringLiteral("1")}, {6, QVariant()}}));
}

} // namespace
