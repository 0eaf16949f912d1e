// The place editor on a real server folder: the three kinds and what each change of kind
// clears, the rows shown as stored, the shared place lookup, and the controls that follow
// the company's parameters.
#include "JanelaDeCadastros.h"

#include "Repositorio/core/Personalizacao.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "masterdata/locais/EdicaoLocal.h"

#include <QCheckBox>

namespace {

// The six saved places give the tests one or more rows of each kind, and two mixtures an operator
// would not normally leave behind: IFR is internal but still holds a FilialResponsavel, and AMB
// has Terceiro 'S' and a NUMCAD at once. CodigoExistenteDigitadoNumNovoCarregaORegistro counts the
// rows, so a place added here changes its expected 6.
class EditorDeLocais : public JanelaDeCadastros {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the places below refer to branches '01' and '02' and
        // to registration 10, which it inserts.
        JanelaDeCadastros::SetUp();
        executar(QStringLiteral(
            "INSERT INTO LOCAL (LOCAL, DESCLOC, FILIAL, Terceiro, ResponsavelTerceiros, NUMCAD, FilialResponsavel) VALUES "
            "('INT', 'Depósito', '01', 'N', NULL, NULL, NULL), "
            "('TER', 'Pátio do parceiro', '01', 'S', 10, NULL, NULL), "
            "('TE2', 'Galpão alugado', '02', 'S', 10, NULL, NULL), "
            "('EXT', 'Obra do cliente', NULL, 'N', NULL, 10, '02'), "
            "('IFR', 'Depósito com resto', '01', 'N', NULL, NULL, '02'), "
            "('AMB', 'Gravado por fora', '01', 'S', 10, 10, '02')"));
    }
    // Gives null when the menu item or the editor window is not found, so a test asserts on the
    // pointer before using it.
    TEdicaoLocal *abrirEditor()
    {
        conectar();
        return abrirPeloMenu<TEdicaoLocal>(QStringLiteral("TabelaLocalEdicao"));
    }
    // Reads the row held by the editor's dataset, saved or not; noBanco() is the counterpart for
    // what reached the table. A column name that matches no field also gives "<nulo>", so a
    // misspelt name looks like an empty value.
    static QString texto(TEdicaoLocal *e, const char *campo)
    {
        const db::Field *f = e->TabelaEdicao.findField(QString::fromUtf8(campo));
        return f && !f->isNull() ? f->asString().trimmed() : QStringLiteral("<nulo>");
    }
    // Joins the names of all visible panels, so one comparison proves both that the right panel
    // shows and that the others are hidden: two at once would give "interno+terceiros", none an
    // empty string. isVisibleTo() asks about visibility relative to the editor, so the answer does
    // not depend on the editor itself being on screen.
    static QString painel(TEdicaoLocal *e)
    {
        QStringList visiveis;
        if (e->pnlInterno->isVisibleTo(e))
            visiveis << QStringLiteral("interno");
        if (e->pnlTerceiros->isVisibleTo(e))
            visiveis << QStringLiteral("terceiros");
        if (e->pnlExterno->isVisibleTo(e))
            visiveis << QStringLiteral("externo");
        return visiveis.join(u'+');
    }
    // Uses the same "<nulo>" mark and the same trimming as texto(), so one list of expected values
    // serves for the screen and for the table.
    QString noBanco(const QString &local, const char *campo) const
    {
        const QVariant v = valor(QStringLiteral("select %1 from LOCAL where LOCAL = '%2'").arg(QString::fromUtf8(campo), local));
        return v.isNull() ? QStringLiteral("<nulo>") : v.toString().trimmed();
    }
};

// All cases run in one editor, one after the other. Each brings up a row, clicks the boxes, and
// compares the visible panel and five fields; a saved row is then applied and the same five values
// are looked for in the table.
TEST_F(EditorDeLocais, CadaTrocaDeTipoLimpaOsCamposDoTipoDeixado)
{
    TEdicaoLocal *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Local: Edição"));
    ASSERT_TRUE(editor->Solicitante);
    EXPECT_EQ(editor->Solicitante->Nome, QStringLiteral("TabelaLocalEdicao"));

    enum Clique { Externo, Terceiros };
    struct Caso {
        const char *nome;
        const char *local;   // a saved row, or null for a new one typed as below
        std::vector<Clique> cliques;
        const char *painel;
        // FILIAL, Terceiro, ResponsavelTerceiros, NUMCAD, FilialResponsavel after the clicks
        const char *esperado[5];
    };
    // Leaving a kind clears more on a saved row than on a new one. Unticking Terceiros on TE2
    // empties FILIAL '02' and ResponsavelTerceiros 10, while ticking and unticking it on a new row
    // keeps '01', 10 and '02'. Ticking Externo on a new row leaves Terceiro null, not 'N', and
    // keeps FilialResponsavel '02', which an external place uses.
    const Caso casos[] = {
        {"interno gravado marcado externo e de volta: a filial fica vazia", "INT", {Externo, Externo}, "interno",
         {"<nulo>", "N", "<nulo>", "<nulo>", "<nulo>"}},
        // Externo is disabled while Terceiros is ticked: the way out is through Terceiros.
        {"terceiros gravado desmarcado e marcado externo", "TER", {Terceiros, Externo}, "externo",
         {"<nulo>", "N", "<nulo>", "<nulo>", "<nulo>"}},
        {"terceiros gravado desmarcado", "TE2", {Terceiros}, "interno", {"<nulo>", "N", "<nulo>", "<nulo>", "<nulo>"}},
        {"externo gravado desmarcado", "EXT", {Externo}, "interno", {"<nulo>", "N", "<nulo>", "<nulo>", "<nulo>"}},
        {"interno gravado marcado terceiros: a filial responsável sai", "IFR", {Terceiros}, "terceiros",
         {"01", "S", "<nulo>", "<nulo>", "<nulo>"}},
        {"novo marcado e desmarcado terceiros: o digitado fica", nullptr, {Terceiros, Terceiros}, "interno",
         {"01", "N", "10", "<nulo>", "02"}},
        {"novo marcado externo: filial e responsável saem", nullptr, {Externo}, "externo",
         {"<nulo>", "<nulo>", "<nulo>", "<nulo>", "02"}},
    };
    // The order must match that of esperado, since the loops below pair the two arrays by index.
    const char *campos[] = {"FILIAL", "Terceiro", "ResponsavelTerceiros", "NUMCAD", "FilialResponsavel"};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // the new row of the case before was never saved: Novo asks before dropping it
        presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
        editor->btnIncluir->click();
        // Emptied only after Novo, whose question about dropping the unsaved row may have been
        // recorded; the check further down must see nothing but messages raised while the row is
        // loaded and changed.
        presenter.shown.clear();
        if (c.local) {
            digitarESair(editor->edtCodigo, QString::fromUtf8(c.local));
            ASSERT_EQ(texto(editor, "LOCAL"), QString::fromUtf8(c.local)) << mostrado().toStdString();
            // Browse shows that loading the row did not itself start an edit, so later differences
            // come from the clicks.
            ASSERT_EQ(editor->TabelaEdicao.state(), db::DatasetState::Browse);
        } else {
            // Both new cases can use the code NV because neither is saved; no stored row has it,
            // so typing it leaves the dataset inserting.
            digitarESair(editor->edtCodigo, QStringLiteral("NV"));
            ASSERT_EQ(editor->TabelaEdicao.state(), db::DatasetState::Insert);
            digitarESair(editor->edtDescricao, QStringLiteral("Novo"));
            digitarESair(editor->edtFilial, QStringLiteral("01"));
            // typed by other means, as a lookup of another panel would
            editor->TabelaEdicao.fieldByName(QStringLiteral("ResponsavelTerceiros")).setValue(10);
            editor->TabelaEdicao.fieldByName(QStringLiteral("FilialResponsavel")).setValue(QStringLiteral("02"));
        }
        // click() does nothing on a disabled button, so the order in cliques matters: TER has to
        // release Terceiros before Externo can react. The cast gives both sides of the conditional
        // one type.
        for (Clique k : c.cliques)
            (k == Externo ? static_cast<QAbstractButton *>(editor->cbxExterno) : editor->cbxTerceiros)->click();
        EXPECT_EQ(painel(editor), QString::fromUtf8(c.painel));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(texto(editor, campos[i]), QString::fromUtf8(c.esperado[i])) << campos[i];
        // Changing the kind clears fields without asking or warning the operator.
        EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
        if (c.local) {
            // What the screen shows is what gets saved.
            editor->btnAplicar->click();
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(noBanco(QString::fromUtf8(c.local), campos[i]), QString::fromUtf8(c.esperado[i]))
                    << campos[i] << " " << mostrado().toStdString();
        }
    }
}

// Runs on the blank place the editor opens with. Each box is ticked and unticked in turn, because
// the lock has to work in both directions and has to be lifted again once the box is cleared.
TEST_F(EditorDeLocais, MarcarUmTipoDesabilitaOOutro)
{
    TEdicaoLocal *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    EXPECT_EQ(painel(editor), QStringLiteral("interno")) << "a new place starts internal";
    editor->cbxExterno->click();
    EXPECT_FALSE(editor->cbxTerceiros->isEnabled());
    EXPECT_FALSE(editor->cbxTerceiros->isChecked());
    editor->cbxExterno->click();
    EXPECT_TRUE(editor->cbxTerceiros->isEnabled());
    editor->cbxTerceiros->click();
    EXPECT_FALSE(editor->cbxExterno->isEnabled());
    EXPECT_EQ(painel(editor), QStringLiteral("terceiros"));
    editor->cbxTerceiros->click();
    EXPECT_TRUE(editor->cbxExterno->isEnabled());
}

// Setting the boxes from a loaded row must not run the clearing that a click on them runs. The
// dataset has to stay in Browse, and AMB, the row with most to lose, is read from the table again
// at the end.
TEST_F(EditorDeLocais, MostrarUmRegistroMostraSeuTipoSemAlteraLo)
{
    TEdicaoLocal *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    // The box of the row's own kind stays enabled, being the way out of that kind, and the other
    // is locked. AMB is external, yet filialMostrada is "Matriz": its FILIAL is still '01', and
    // the branch box keeps showing it although the internal panel is hidden.
    const struct {
        const char *local, *painel, *filialMostrada;
        bool externo, terceiros, externoHabilitado, terceirosHabilitado;
    } casos[] = {
        {"INT", "interno", "Matriz", false, false, true, true},
        {"TER", "terceiros", "Matriz", false, true, false, true},
        {"EXT", "externo", "", true, false, true, false},
        // NUMCAD and Terceiro 'S' both, written by other means: external wins.
        {"AMB", "externo", "Matriz", true, false, true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.local);
        editor->btnIncluir->click();
        digitarESair(editor->edtCodigo, QString::fromUtf8(c.local));
        ASSERT_EQ(texto(editor, "LOCAL"), QString::fromUtf8(c.local)) << mostrado().toStdString();
        EXPECT_EQ(painel(editor), QString::fromUtf8(c.painel));
        EXPECT_EQ(editor->cbxExterno->isChecked(), c.externo);
        EXPECT_EQ(editor->cbxTerceiros->isChecked(), c.terceiros);
        EXPECT_EQ(editor->cbxExterno->isEnabled(), c.externoHabilitado);
        EXPECT_EQ(editor->cbxTerceiros->isEnabled(), c.terceirosHabilitado);
        EXPECT_EQ(editor->cbxFilial->currentText(), QString::fromUtf8(c.filialMostrada)) << "the internal panel's branch";
        EXPECT_EQ(editor->TabelaEdicao.state(), db::DatasetState::Browse) << "showing a row leaves it unchanged";
        EXPECT_TRUE(editor->edtCodigo->isReadOnly()) << "a saved code is not renamed here";
    }
    // AMB satisfies two kinds at once; these two values would be gone if showing it as external
    // had tidied the stored row.
    EXPECT_EQ(noBanco(QStringLiteral("AMB"), "Terceiro"), QStringLiteral("S"));
    EXPECT_EQ(noBanco(QStringLiteral("AMB"), "FILIAL"), QStringLiteral("01"));
}

TEST_F(EditorDeLocais, LocalExternoGravadoSaiDaConsultaDeLocais)
{
    TEdicaoLocal *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    digitarESair(editor->edtCodigo, QStringLiteral("E01"));
    digitarESair(editor->edtDescricao, QStringLiteral("Canteiro do cliente"));
    // The branch is typed before Externo is ticked on purpose: the null FILIAL found in the table
    // after saving proves that the click cleared a value that was there.
    digitarESair(editor->edtFilial, QStringLiteral("01"));
    editor->cbxExterno->click();
    digitarESair(editor->edtNUMCAD, QStringLiteral("10"));
    digitarESair(editor->edtFilialResponsavel, QStringLiteral("02"));
    editor->btnAplicar->click();
    ASSERT_EQ(noBanco(QStringLiteral("E01"), "NUMCAD"), QStringLiteral("10")) << mostrado().toStdString();
    EXPECT_EQ(noBanco(QStringLiteral("E01"), "FILIAL"), QStringLiteral("<nulo>"));
    EXPECT_EQ(noBanco(QStringLiteral("E01"), "FilialResponsavel"), QStringLiteral("02"));

    // An internal place saved the same way serves as the control: without I01, a lookup that came
    // back empty would also pass the check that E01 is absent.
    editor->btnIncluir->click();
    digitarESair(editor->edtCodigo, QStringLiteral("I01"));
    digitarESair(editor->edtDescricao, QStringLiteral("Almoxarifado"));
    digitarESair(editor->edtFilial, QStringLiteral("02"));
    editor->btnAplicar->click();
    ASSERT_EQ(noBanco(QStringLiteral("I01"), "FILIAL"), QStringLiteral("02")) << mostrado().toStdString();

    // naConsulta() closes and opens the lookup before searching, so both answers reflect the rows
    // just saved.
    EXPECT_FALSE(naConsulta(MDConsultas->qryLocal, QStringLiteral("LOCAL"), QStringLiteral("E01")));
    EXPECT_TRUE(naConsulta(MDConsultas->qryLocal, QStringLiteral("LOCAL"), QStringLiteral("I01")));
}

TEST_F(EditorDeLocais, CodigoExistenteDigitadoNumNovoCarregaORegistro)
{
    TEdicaoLocal *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    // No Enter here: only the length limit is tested, and ABC is never looked up as a code.
    digitar(editor->edtCodigo, QStringLiteral("ABCD"));
    EXPECT_EQ(editor->edtCodigo->text(), QStringLiteral("ABC")) << "a code of three characters at most";
    // Lower case is enough to find the stored INT, and the description arriving in its box shows
    // that the row was loaded instead of a second one being started.
    digitarESair(editor->edtCodigo, QStringLiteral("int"));
    EXPECT_EQ(editor->edtDescricao->text(), QStringLiteral("Depósito")) << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LOCAL")).toInt(), 6);
}

TEST_F(EditorDeLocais, ControlesCondicionaisSeguemParametrosEPersonalizacao)
{
    // The third case tells the two PIS boxes apart: with CalcularPIS 'S' but personalization 17
    // off, only chkCreditoPIS appears. The second uses a lower-case 's', so the parameter has to
    // count in either case of letter.
    const struct {
        bool personalizacao17;
        const char *calcularPIS, *usarSCP;
        bool cumulativo, credito, scp;
    } casos[] = {
        {false, "N", "N", false, false, false},
        {true, "s", "S", true, true, true},
        {false, "S", "N", false, true, false},
    };
    // Inserted before connecting, so the row is already there when the list behind cbxSCP is first
    // read.
    executar(QStringLiteral("insert into SCP (SCP, Nome) values (7, 'Consórcio da obra')"));
    conectar();
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.personalizacao17 << c.calcularPIS << c.usarSCP);
        DefinirPersonalizacaoCliente(17, c.personalizacao17);
        executar(QStringLiteral("update PARFN set CalcularPIS = '%1'").arg(QLatin1String(c.calcularPIS)));
        executar(QStringLiteral("update PEMPRESA set UsarSCPNaCtb = '%1'").arg(QLatin1String(c.usarSCP)));
        // The updates above go straight to the tables; reopening the dataset makes it read them
        // before the editor is created.
        ModuloDados->ParametrosEmpresa.close();
        ModuloDados->ParametrosEmpresa.open();
        auto *editor = abrirPeloMenu<TEdicaoLocal>(QStringLiteral("TabelaLocalEdicao"));
        ASSERT_NE(editor, nullptr) << mostrado().toStdString();
        EXPECT_EQ(editor->chkPISCOFINSCumulativo->isVisibleTo(editor), c.cumulativo);
        EXPECT_EQ(editor->chkCreditoPIS->isVisibleTo(editor), c.credito);
        EXPECT_EQ(editor->pnlSCP->isVisibleTo(editor), c.scp);
        if (c.scp)
            EXPECT_GE(editor->cbxSCP->findText(QStringLiteral("Consórcio da obra")), 0) << "the partnerships by name";
        // These three controls have the same expected visibility in all the cases, whatever the
        // parameters say.
        EXPECT_TRUE(editor->pnlISS->isVisibleTo(editor));
        EXPECT_TRUE(editor->chkAbastecimento->isVisibleTo(editor));
        EXPECT_FALSE(editor->edtInstalacao1ANP->isVisibleTo(editor));
        // abrirPeloMenu() takes the first editor found under the main window and keeps it from
        // freeing itself on closing, so one left over from this round could be found again in the
        // next.
        delete editor;
    }
    // The personalizations are set through free functions, not on the editor, so they outlive it
    // and would otherwise carry over into later tests.
    DesligarTodasAsPersonalizacoes();
}

TEST_F(EditorDeLocais, DadosDoIssEDaTransferenciaSaoGravados)
{
    TEdicaoLocal *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('ADM', 'Administração', 'N')"));
    // Called for its reopening, not for its answer: the cost centre was inserted after the editor
    // opened, so the lookup is read again first and the box then refills its list from it.
    naConsulta(MDConsultas->qryCentroCusto, QStringLiteral("CONTACC"), QStringLiteral("ADM"));
    editor->cbxCentroCustoTrf->CarregarLista();
    digitarESair(editor->edtCodigo, QStringLiteral("P1"));
    digitarESair(editor->edtDescricao, QStringLiteral("Posto"));
    digitarESair(editor->edtFilial, QStringLiteral("01"));
    digitarESair(editor->edtCentroCustoTrf, QStringLiteral("ADM"));
    digitarESair(editor->edtForISS, QStringLiteral("20"));
    editor->cbxDiaVencISS->setCurrentIndex(editor->cbxDiaVencISS->findText(QStringLiteral("15")));
    // Qt emits activated() only when a user picks an item, not on setCurrentIndex(), so the signal
    // is sent by hand to make the choice count as the operator's.
    emit editor->cbxDiaVencISS->activated(editor->cbxDiaVencISS->currentIndex());
    editor->chkAbastecimento->click();
    editor->btnAplicar->click();
    EXPECT_EQ(noBanco(QStringLiteral("P1"), "CentroCustoTrf"), QStringLiteral("ADM")) << mostrado().toStdString();
    EXPECT_EQ(noBanco(QStringLiteral("P1"), "ForISS"), QStringLiteral("20"));
    EXPECT_EQ(noBanco(QStringLiteral("P1"), "DiaVencISS"), QStringLiteral("15"));
    EXPECT_EQ(noBanco(QStringLiteral("P1"), "Abastecimento"), QStringLiteral("S"));
    // The code ADM was typed in the edit box beside it; the list has to follow and show the name.
    EXPECT_EQ(editor->cbxCentroCustoTrf->currentText(), QStringLiteral("Administração"));
}

}
