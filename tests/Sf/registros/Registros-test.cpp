// The registers beside the financial documents, opened from the menu of a real main window.
#include "Sf/registros/DadosAdicionais.h"
#include "Sf/registros/EdicaoDocumento.h"
#include "Sf/registros/EdicaoOperacao.h"
#include "Sf/RegistroSf.h"
#include "Sf/registros/RegistrosDeDespesas.h"
#include "support/JanelaConectada.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Field.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include "masterdata/DBGrupoDeOpcoes.h"
#include "platform/ui/Modal.h"
#include <QPushButton>

namespace registros_teste {

// Common ground for the register tests that need a database. Each test first puts in the rows it
// relies on, then calls abrir() for the main window and reaches the register through a menu item.
// What the register saved is read back with valor(), straight from the tables, so a value that
// merely stayed on the screen does not count.
class Registros : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        // A default row goes in just when the table is empty. The categorisation test changes its
        // parameter with an update on PARFN, and an update over an empty table touches no row and
        // reports no error, so the setting would silently stay unset.
        for (const char *t : {"PEMPRESA", "PARFN"})
            if (valor(QStringLiteral("select count(*) from ") + QLatin1String(t)).toInt() == 0)
                executar(QStringLiteral("insert into %1 default values").arg(QLatin1String(t)));
        // RegistrarSf() runs in the set-up, ahead of the abrir() of every test, because the
        // windows are then asked for by the names of their menu items.
        RegistrarSf();
        DefinirUsarBHISSDigital(false);
    }
    void TearDown() override
    {
        // The switch is set by a free function and not by the window, so it is put back here as
        // well as in SetUp. A test that turns it on and then stops at a failed ASSERT still leaves
        // it off for the next one.
        DefinirUsarBHISSDigital(false);
        JanelaConectada::TearDown();
    }
    // Types the text and then sends Return, so the control gets the key that ends an entry before
    // the test goes on. Checks that read the record after typing, such as "bol" arriving in
    // DOCGERBS as "BOL", rely on this second step.
    static void digitarESair(QWidget *controle, const QString &texto)
    {
        digitar(controle, texto);
        QTest::keyClick(controle, Qt::Key_Return);
    }
};

// The panels each type shows, compared without regard to case.
TEST(PaineisDoTipo, CadaTipoMostraSeusPaineis)
{
    // One row per type, with the five answers expected for it. "CARTÃO DE CRÉDITO" is in capitals
    // on purpose: matching it means folding Ã and É too, not just the plain letters. Among these
    // rows it is the one type with an editable day; the debit card shares its payment panel but
    // not the day. An unknown type and an empty one must both give five times false.
    struct Caso {
        const char *tipo;
        bool cobranca, faturamento, forma, meio, dia;
    } casos[] = {
        {"Cobrança", true, false, false, false, false},
        {"Conta a pagar/receber", false, true, false, false, false},
        {"Nota de serviço", false, true, false, false, false},
        {"RPA", false, true, false, false, false},
        {"Pagamento escritural", false, false, true, false, false},
        {"Cheque", false, false, false, true, false},
        {"CARTÃO DE CRÉDITO", false, false, false, true, true},
        {"Cartão de débito", false, false, false, true, false},
        {"Outro", false, false, false, false, false},
        {"", false, false, false, false, false},
    };
    for (const Caso &c : casos) {
        const sf::PaineisDoTipo p = sf::PaineisDoTipoDeDocumento(QString::fromUtf8(c.tipo));
        EXPECT_EQ(p.Cobranca, c.cobranca) << c.tipo;
        EXPECT_EQ(p.Faturamento, c.faturamento) << c.tipo;
        EXPECT_EQ(p.FormaPagamento, c.forma) << c.tipo;
        EXPECT_EQ(p.MeioPagamento, c.meio) << c.tipo;
        EXPECT_EQ(p.DiaEditavel, c.dia) << c.tipo;
    }
    EXPECT_EQ(sf::ModelosFiscais().size(), 38);
    // The model's code is at the start of its text, so the first two characters are compared and
    // the wording after them is free to change. The position counts from zero: "2D" is the fifth
    // entry.
    EXPECT_EQ(sf::ModelosFiscais().at(4).left(2), QStringLiteral("2D"));
}

// A type typed from the menu is saved in the general database; switching from "Cobrança" to
// "Cheque" swaps the panels and keeps what was typed, and the model "2D" opens the ECF fields.
TEST_F(Registros, TipoDeDocumentoTrocaPaineisEGrava)
{
    abrir();
    auto *e = peloMenu<TEdicaoDocumento>("TabelaDocumentoEdicao");
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_EQ(e->windowTitle(), QString::fromUtf8("Documento: Edição"));
    EXPECT_FALSE(e->btnCancelar->isVisibleTo(e));
    digitarESair(e->edtCoddoc, QStringLiteral("BOL"));
    digitarESair(e->edtDescdoc, QStringLiteral("Boleto"));
    e->edtTipo->setCurrentText(QString::fromUtf8("Cobrança"));
    // The type is put both in the combo and in the field, and the panels are then recomputed by an
    // explicit AjustarComponente(). Screen and record agree at that moment, whichever of the two
    // the method looks at.
    e->TabelaEdicao.fieldByName(QStringLiteral("TIPO")).setValue(QString::fromUtf8("Cobrança"));
    e->AjustarComponente();
    EXPECT_TRUE(e->pnlCobranca->isVisibleTo(e));
    EXPECT_FALSE(e->pnlMeioPagamento->isVisibleTo(e));
    // Set while the "Cobrança" panel is showing. The same "S" is expected in the saved row after
    // the type has become "Cheque", which shows that hiding a panel does not clear the fields on
    // it.
    e->TabelaEdicao.fieldByName(QStringLiteral("NUMERACAO")).setValue(QStringLiteral("S"));
    e->edtTipo->setCurrentText(QStringLiteral("Cheque"));
    e->TabelaEdicao.fieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("Cheque"));
    e->AjustarComponente();
    EXPECT_FALSE(e->pnlCobranca->isVisibleTo(e));
    EXPECT_TRUE(e->pnlMeioPagamento->isVisibleTo(e));
    EXPECT_FALSE(e->edtDia->isEnabled());
    // The expected height is 298. With the BHISS panel switched on, further down, the same sum
    // grows by 43 to 341, so a change to either base figure has to be made in both places.
    EXPECT_EQ(e->AlturaDoFormulario(), 215 + 83);
    EXPECT_FALSE(e->edtECFModelo->isEnabled());
    e->TabelaEdicao.fieldByName(QStringLiteral("MODFISCAL")).setValue(QStringLiteral("2D"));
    EXPECT_TRUE(e->edtECFModelo->isEnabled()) << "the model's change refreshes the screen at once";
    e->btnAplicar->click();
    // The three columns are joined in one text to check them together. A null in an SQL
    // concatenation makes the whole result null, so one column that was not saved is enough for
    // the comparison to fail.
    EXPECT_EQ(valor(QStringLiteral("select TIPO + '/' + NUMERACAO + '/' + MODFISCAL from TabelasQVR..DOCUMENT where CODDOC = 'BOL'"))
                  .toString(),
              QStringLiteral("Cheque/S/2D"))
        << mostrado().toStdString();

    // A collection type saved appears at once among the documents to generate.
    EXPECT_EQ(e->cbxCoddocger->IndiceDoValor(QStringLiteral("BOL")), -1);
    // The record is put back into edit state after the first save so that the same document can
    // change its type. With "Cheque" it was absent from the combo (-1); with "Cobrança" it must be
    // found there without the window being opened again.
    e->TabelaEdicao.edit();
    e->TabelaEdicao.fieldByName(QStringLiteral("TIPO")).setValue(QString::fromUtf8("Cobrança"));
    e->btnAplicar->click();
    EXPECT_NE(e->cbxCoddocger->IndiceDoValor(QStringLiteral("BOL")), -1) << mostrado().toStdString();
    delete e;

    // The switch is turned on between two windows: the first is already deleted and the second is
    // created afterwards, so the panel and the extra height are checked on a window built under
    // the new setting.
    DefinirUsarBHISSDigital(true);
    auto *comDES = peloMenu<TEdicaoDocumento>("TabelaDocumentoEdicao");
    ASSERT_NE(comDES, nullptr);
    EXPECT_TRUE(comDES->pnlBHISSDigital->isVisibleTo(comDES));
    EXPECT_EQ(comDES->AlturaDoFormulario(), 215 + 83 + 43);
    delete comDES;
}

// A bond nature marked inactive is stored with "I"; the expense class is typed and saved.
TEST_F(Registros, VinculoEClassificacaoDeDespesas)
{
    abrir();
    auto *v = peloMenu<TEdicaoVinculo>("imtEdicaoVinculo");
    ASSERT_NE(v, nullptr) << mostrado().toStdString();
    EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Natureza do vínculo  profissional: Edição"));
    EXPECT_FALSE(v->btnOK->isVisibleTo(v));
    db::Dataset &t = v->TabelaEdicao;
    // The test starts a new record itself when the window opened just browsing. If the window is
    // already inserting, its record is used as it stands and no second append is made.
    if (t.state() == db::DatasetState::Browse)
        t.append();
    t.fieldByName(QString::fromUtf8("Código")).setValue(QStringLiteral("CLT"));
    t.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Empregado"));
    t.fieldByName(QStringLiteral("Status")).setValue(QStringLiteral("I"));
    v->btnAplicar->click();
    EXPECT_EQ(valor(QString::fromUtf8("select Status from \"Vínculo\" where \"Código\" = 'CLT'")).toString(), QStringLiteral("I"))
        << mostrado().toStdString();
    delete v;

    auto *d = peloMenu<TEdicaoDepesaCls>("imtClassificaoDeDespesasObraEdicao");
    ASSERT_NE(d, nullptr) << mostrado().toStdString();
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Classificação de despesas: Edição"));
    digitarESair(d->edtCodigo, QStringLiteral("MAO"));
    d->TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(QString::fromUtf8("Mão de obra"));
    digitarESair(d->edtConta, QStringLiteral("01"));
    d->btnAplicar->click();
    EXPECT_EQ(valor(QString::fromUtf8("select \"Descrição\" + '/' + Conta from DespesaCls where \"Código\" = 'MAO'")).toString(),
              QString::fromUtf8("Mão de obra/01"))
        << mostrado().toStdString();
    delete d;
}

// The categorisation register opens only when the company uses it ("s" counts as "S").
TEST_F(Registros, CategorizacaoSoComOParametro)
{
    // The parameter is written before abrir(), so the window is opened with the value already in
    // the table. With "N" the menu item must both create no register window and show the message;
    // either one alone would not prove the refusal.
    executar(QString::fromUtf8("update PARFN set \"UsarCategorizaçãoDespesasCS\" = 'N'"));
    abrir();
    ExecutarItemDoMenu(QStringLiteral("imCategorizacaoDespesasEdicao"));
    EXPECT_TRUE(janela->findChildren<TEdicaoCategorizacaoDespesasCS *>().isEmpty());
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8("O Tessela não está configurado para usar a Categorização de Despesas.")))
        << mostrado().toStdString();
    // The main window is closed before the parameter changes and a new one is opened after it. The
    // second half thus does not depend on whether the first window had kept the old value.
    janela.reset();
    executar(QString::fromUtf8("update PARFN set \"UsarCategorizaçãoDespesasCS\" = 's'"));
    abrir();
    auto *c = peloMenu<TEdicaoCategorizacaoDespesasCS>("imCategorizacaoDespesasEdicao");
    ASSERT_NE(c, nullptr) << mostrado().toStdString();
    EXPECT_EQ(c->windowTitle(), QString::fromUtf8("Categorização de Despesas nas Contratações de Serviços: Edição"));
    delete c;
}

// A period that starts on the search's end date is listed, one that starts the day after is
// not; "Incluir..." saves a new period through the edit window.
TEST_F(Registros, DadosAdicionaisPorPeriodo)
{
    // The branch is needed for its description: the search result is expected to show "Matriz" and
    // not just the code '01'.
    executar(QStringLiteral("INSERT INTO FILIAL (FILIAL, DESCFIL) VALUES ('01', 'Matriz')"));
    executar(QStringLiteral("INSERT INTO DadosAdicionaisICMS (Filial, DataInicial, DataFinal, SaldoCredorPeriodoAnterior) VALUES "
                            "('01', '2025-03-01 00:00:00', '2025-03-31 00:00:00', 10), "
                            "('01', '2025-04-01 00:00:00', '2025-04-30 00:00:00', 20)"));
    abrir();
    // The item belongs to the fiscal books' menu; it is reached by name.
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("immDadosAdicionaisICMS")));
    auto *m = janela->findChild<TMontarDadosAdicionais *>();
    ASSERT_NE(m, nullptr) << mostrado().toStdString();
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Dados adicionais do ICMS"));
    EXPECT_FALSE(m->edtDataInicial->text().isEmpty()) << "the server's date";
    // The search runs from 01/02 to 01/03. The period starting on 01/03 falls on the last day and
    // is listed, while the one starting on 01/04 is outside, so of the two rows inserted above
    // exactly one comes back.
    m->edtDataInicial->setText(QStringLiteral("01/02/2025"));
    m->edtDataFinal->setText(QStringLiteral("01/03/2025"));
    m->btnPesquisar->click();
    ASSERT_TRUE(m->qryDados.isActive()) << mostrado().toStdString();
    EXPECT_EQ(m->qryDados.recordCount(), 1);
    EXPECT_EQ(m->qryDados.fieldByName(QStringLiteral("Descfil")).asString(), QStringLiteral("Matriz"));
    // May has no period yet, which gives the "none found" message here and also keeps the month
    // free for the record saved below. The next search, with the first date cleared, must stop at
    // the message about the missing date.
    m->edtDataInicial->setText(QStringLiteral("01/05/2025"));
    m->edtDataFinal->setText(QStringLiteral("31/05/2025"));
    m->btnPesquisar->click();
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8("Não há dados adicionais no período especificado"))) << mostrado().toStdString();
    m->edtDataInicial->clear();
    m->btnPesquisar->click();
    EXPECT_TRUE(mostrado().contains(QStringLiteral("A data inicial deve ser informada")));

    // Stands in for the user while the edit window is modal, so it has to exist before btnIncluir
    // is clicked. A window of another kind is answered with Cancel, which lets the click return
    // and the query below fail rather than leave the test waiting.
    ui::ScopedModalRunner gravando{[](QWidget *w) {
        auto *e = qobject_cast<TEdicaoDadosAdicionais *>(w);
        if (!e)
            return int(ui::ModalResult::Cancel);
        EXPECT_FALSE(e->btnIncluir->isVisibleTo(e));
        db::Dataset &t = e->TabelaEdicao;
        t.fieldByName(QStringLiteral("Filial")).setValue(QStringLiteral("01"));
        t.fieldByName(QStringLiteral("DataInicial")).setValue(QDateTime(QDate(2025, 5, 1), QTime(0, 0)));
        t.fieldByName(QStringLiteral("DataFinal")).setValue(QDateTime(QDate(2025, 5, 31), QTime(0, 0)));
        // The apostrophe in the text is deliberate: it would end a quoted SQL literal, so the
        // value has to reach the table whole and be read back unchanged.
        t.fieldByName(QStringLiteral("OutrosDebitosHistorico1")).setValue(QString::fromUtf8("Estorno d'água"));
        e->btnAplicar->click();
        return int(ui::ModalResult::Ok);
    }};
    m->btnIncluir->click();
    EXPECT_EQ(valor(QStringLiteral("select OutrosDebitosHistorico1 from DadosAdicionaisICMS where DataInicial = '2025-05-01 00:00:00'"))
                  .toString(),
              QString::fromUtf8("Estorno d'água"))
        << mostrado().toStdString();
    delete m;
}


// What the instalment options allow: "quitada" only with the first instalment at sight, the
// equal-instalments box from two instalments on, the first's percentage only when they differ,
// and the tabs only for an operation that generates documents.
TEST(TelaDaOperacao, OpcoesPeloRegistro)
{
    // The rows cover the limits of each rule. Zero and one instalment both leave the
    // equal-instalments box off, and two turn it on. With three at sight, "N" opens the first's
    // percentage but a blank does not, so a blank is not taken as "differs". For the tabs, "E" and
    // a blank give true, "I" and "X" give false.
    struct Caso {
        int parcelas;
        bool comEntrada;
        const char *parciguais, *modoctrl;
        bool priquit, parciguaisHab, percEntrada, complemento;
    } casos[] = {
        {1, true, "S", "E", true, false, false, true},
        {1, false, "N", "", false, false, false, true},
        {0, true, "N", "E", true, false, false, true},
        {3, true, "N", "E", true, true, true, true},
        {3, false, "S", "E", false, true, false, true},
        {3, true, "", "E", true, true, false, true},
        {2, true, "N", "I", true, true, true, false},
        {2, true, "N", "X", true, true, true, false},
    };
    for (const Caso &c : casos) {
        const sf::TelaDaOperacao t = sf::EstadoDaTelaDaOperacao(c.parcelas, c.comEntrada, QString::fromLatin1(c.parciguais),
                                                                 QString::fromLatin1(c.modoctrl));
        const std::string rotulo = std::to_string(c.parcelas) + "/" + c.parciguais + "/" + c.modoctrl;
        EXPECT_EQ(t.Priquit, c.priquit) << rotulo;
        EXPECT_EQ(t.Parciguais, c.parciguaisHab) << rotulo;
        EXPECT_EQ(t.PercEntrada, c.percEntrada) << rotulo;
        EXPECT_EQ(t.Complemento, c.complemento) << rotulo;
    }
}

// An operation typed from the menu: three unequal instalments open "% 1ª parcela", one
// instalment puts the options back to at sight, "Interna" closes the tabs keeping their values,
// the terms typed in "A&vançado..." are saved with the record, and a blank description is refused.
TEST_F(Registros, OperacaoComercialDigitadaEGravada)
{
    abrir();
    auto *e = peloMenu<TEdicaoOperacaoSF>("TabelaOperacaoEdicao");
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_EQ(e->windowTitle(), QString::fromUtf8("Operação: Edição"));
    EXPECT_EQ(e->pgcComplemento->tabText(e->pgcComplemento->currentIndex()), QStringLiteral("Vencimentos"));
    // isHidden() tells whether the control itself was hidden, while isVisible() would also be
    // false for a control whose tab or window is not showing. The check therefore holds whichever
    // tab is current.
    EXPECT_FALSE(e->edtColuna->isHidden());
    EXPECT_FALSE(e->lblColuna->isHidden());
    db::Dataset &t = e->TabelaEdicao;
    digitarESair(e->edtOperacao, QStringLiteral("P30"));
    digitarESair(e->edtDocGer, QStringLiteral("bol"));
    EXPECT_EQ(t.fieldByName(QStringLiteral("DOCGERBS")).asString(), QStringLiteral("BOL")) << "document codes are upper case";

    // From here the test writes to the record and not to the controls, and expects the controls to
    // follow without any refresh being called.
    t.fieldByName(QStringLiteral("NUMPARCELA")).setValue(3);
    t.fieldByName(QStringLiteral("PARCIGUAIS")).setValue(QStringLiteral("N"));
    EXPECT_TRUE(e->edtParciguais->isEnabled());
    EXPECT_TRUE(e->edtPercEntrada->isEnabled());
    t.fieldByName(QStringLiteral("PERIODO")).setValue(QStringLiteral("Q"));
    EXPECT_TRUE(e->rdgPeriodo->Opcao(1)->isChecked());
    // Going from three instalments to one must bring five fields back together. PERIODO had been
    // "Q" and PARCIGUAIS "N" a few lines above, so their "M" and "S" show a real change and not
    // just initial values.
    t.fieldByName(QStringLiteral("NUMPARCELA")).setValue(1);
    for (const auto &[campo, valor] : {std::pair{"COMENTRADA", "S"}, {"PRIQUIT", "N"}, {"PERIODO", "M"}, {"DIAUTILVEN", "P"},
                                       {"PARCIGUAIS", "S"}})
        EXPECT_EQ(t.fieldByName(QString::fromLatin1(campo)).asString(), QString::fromLatin1(valor)) << campo;
    EXPECT_FALSE(e->edtParciguais->isEnabled());
    EXPECT_FALSE(e->edtPercEntrada->isEnabled());
    EXPECT_TRUE(e->chkPriquit->isEnabled());
    // Each click flips the field. The first takes COMENTRADA from "S" to "N" and must disable
    // "quitada"; the second restores both, so the rest of the test goes on with the first
    // instalment at sight.
    e->chkComEntrada->click();
    EXPECT_EQ(t.fieldByName(QStringLiteral("COMENTRADA")).asString(), QStringLiteral("N"));
    EXPECT_FALSE(e->chkPriquit->isEnabled()) << "\"quitada\" only with the first instalment at sight";
    e->chkComEntrada->click();
    EXPECT_TRUE(e->chkPriquit->isEnabled());

    t.fieldByName(QStringLiteral("NUMPARCELA")).setValue(2);
    // The bank is set while the tabs are open, to see that closing them does not erase it.
    // Together with the two instalments it gives the 207 read from the table at the end: 2 * 100 +
    // 7.
    t.fieldByName(QStringLiteral("BANCO")).setValue(7);
    e->edtModoctrl->click();
    EXPECT_EQ(t.fieldByName(QStringLiteral("MODOCTRL")).asString(), QStringLiteral("I"));
    EXPECT_FALSE(e->pgcComplemento->isEnabled());
    EXPECT_EQ(t.fieldByName(QStringLiteral("BANCO")).asInteger(), 7) << "the values stay in the record";
    // The second click takes MODOCTRL from "I" back to "E", which is the value expected in the
    // saved row, and opens the tabs again.
    e->edtModoctrl->click();
    EXPECT_TRUE(e->pgcComplemento->isEnabled());

    {
        // The runner lives just inside this block, around the click that opens the modal window.
        // The codes are typed in lower case and must be in the main record as "BOL/BOL/DUP" once
        // OK is pressed, before the operation itself is saved.
        ui::ScopedModalRunner avancado([&](QWidget *w) {
            auto *a = qobject_cast<TEdicaoOperacaoAvancado *>(w);
            if (!a)
                return int(ui::ModalResult::Cancel);
            EXPECT_EQ(a->windowTitle(), QString::fromUtf8("Opções avançadas para distribuição dos vencimentos"));
            a->show();
            digitarESair(a->edtDiasacerto, QStringLiteral("0/30/60"));
            digitarESair(a->edtPercacerto, QStringLiteral("34/33/33"));
            digitarESair(a->edtDocger, QStringLiteral("bol/bol/dup"));
            a->btnOK->click();
            return int(ui::ModalResult::Ok);
        });
        e->btnAvancado->click();
    }
    EXPECT_EQ(t.fieldByName(QStringLiteral("DOCGER")).asString(), QStringLiteral("BOL/BOL/DUP"));

    e->btnAplicar->click();
    EXPECT_TRUE(mostrado().contains(QString::fromUtf8("É obrigatório informar a descrição da operação"))) << mostrado().toStdString();
    // The message alone would not show that the save stopped, so the table is counted too. The
    // same window then gets its description and is saved, which also checks that a refusal leaves
    // the typed record usable.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from OPERACAO")).toInt(), 0);
    digitarESair(e->edtDescope, QStringLiteral("Trinta dias"));
    e->btnAplicar->click();
    EXPECT_EQ(valor(QStringLiteral("select DESCOPE + '|' + MODOCTRL + '|' + DIASACERTO + '|' + PERCACERTO + '|' + DOCGER "
                                   "from OPERACAO where OPERACAO = 'P30'"))
                  .toString(),
              QStringLiteral("Trinta dias|E|0/30/60|34/33/33|BOL/BOL/DUP"))
        << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select NUMPARCELA * 100 + BANCO from OPERACAO where OPERACAO = 'P30'")).toInt(), 207);
    delete e;
}

}
