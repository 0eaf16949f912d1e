// The cities, regions, holidays and states on a real server folder, each window opened from
// the main window's menu as an operator opens it.
#include "JanelaDeCadastros.h"

#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "masterdata/locais/EdicaoFeriado.h"
#include "masterdata/locais/EdicaoMunicipio.h"
#include "masterdata/locais/EdicaoRegiao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"

#include <QLineEdit>

namespace {

// The city test compares the row being edited, read by campo(), with the row in the table, read by
// municipio(). Both write a null as "<nulo>", which keeps it apart from an empty text.
class EditoresDeGeografia : public JanelaDeCadastros {
protected:
    // The base set-up has to run before executar() is used. Connecting is left to each test, so
    // that a test can still add its own rows first, as the holidays one does.
    void SetUp() override
    {
        JanelaDeCadastros::SetUp();
        executar(QStringLiteral("INSERT INTO TabelasQVR..Estados (Estado, Nome) VALUES ('EX', 'Exterior'), ('MG', 'Minas Gerais')"));
        executar(QStringLiteral("INSERT INTO TabelasQVR..País (Código, Nome) VALUES (1058, 'Brasil'), (639, 'Argentina')"));
        // The city starts with a country and a Prefeitura of 20, so finding them null later shows
        // that the editor cleared them.
        executar(QStringLiteral("INSERT INTO TabelasQVR..Municípios (CódigoIBGE, Cidade, UF, País, Prefeitura) "
                                "VALUES (3106200, 'Belo Horizonte', 'MG', 'Brasil', 20)"));
    }
    // Reads the stored value, which changes only when the editor writes. The column name goes into
    // the select as given, accents included.
    QString municipio(const char *campo) const
    {
        const QVariant v = valor(QStringLiteral("select %1 from TabelasQVR..Municípios where CódigoIBGE = 3106200").arg(QString::fromUtf8(campo)));
        return v.isNull() ? QStringLiteral("<nulo>") : v.toString().trimmed();
    }
    // Reads the current row of the editor's dataset, including changes not yet applied.
    static QString campo(TEdicaoBase *e, const char *nome)
    {
        const db::Field &f = e->TabelaEdicao.fieldByName(QString::fromUtf8(nome));
        return f.isNull() ? QStringLiteral("<nulo>") : f.asString().trimmed();
    }
    // Leaves the state box for the city's name, as Tab does.
    static void sairDoEstado(TEdicaoMunicipio *e, const QString &estado)
    {
        e->cbxUF->setFocus();
        // Selecting the old state makes the typed one replace it instead of being added to it.
        e->cbxUF->lineEdit()->selectAll();
        QTest::keyClicks(e->cbxUF->lineEdit(), estado);
        // Moving the focus away is what makes the editor take the state and apply its rules on
        // country and Prefeitura.
        e->edtCidade->setFocus();
    }
};

// The state goes from MG to EX, is typed as EX again and returns to MG. Each step starts from what
// the one before left in the row, so their order matters.
TEST_F(EditoresDeGeografia, MunicipioNoExteriorTemPaisESemPrefeitura)
{
    conectar();
    auto *editor = abrirPeloMenu<TEdicaoMunicipio>(QStringLiteral("TabelaMunicipioEdicao"));
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Município: Edição"));
    EXPECT_FALSE(editor->cbxPais->isEnabled()) << "the country starts disabled";

    // Typing a code that already exists brings up its row; the rest of the test needs that city
    // loaded.
    digitarESair(editor->edtCodigo, QStringLiteral("3106200"));
    ASSERT_EQ(editor->edtCidade->text(), QStringLiteral("Belo Horizonte")) << mostrado().toStdString();
    // The mask holds two letters in upper case, so "ex" typed below must arrive as "EX".
    EXPECT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("UF")).editMask(), QStringLiteral(">LL"));

    sairDoEstado(editor, QStringLiteral("ex"));
    EXPECT_EQ(editor->cbxUF->currentText(), QStringLiteral("EX"));
    EXPECT_EQ(campo(editor, "UF"), QStringLiteral("EX"));
    EXPECT_TRUE(editor->cbxPais->isEnabled());
    EXPECT_FALSE(editor->edtPrefeitura->isEnabled());
    EXPECT_FALSE(editor->cbxPrefeitura->isEnabled());
    EXPECT_EQ(campo(editor, "Prefeitura"), QStringLiteral("<nulo>"));
    EXPECT_EQ(campo(editor, "País"), QStringLiteral("<nulo>")) << "Brazil never stays the country of a city abroad";

    // Typed in lower case, still Brazil: leaving the state again clears it.
    editor->cbxPais->setFocus();
    QTest::keyClicks(editor->cbxPais->lineEdit(), QStringLiteral("brasil"));
    editor->edtCidade->setFocus();
    // The country must really be Brasil at this point, or the null expected after the next step
    // would show nothing.
    ASSERT_EQ(campo(editor, "País"), QStringLiteral("Brasil")) << mostrado().toStdString();
    // The state is already EX: typing the same value and leaving the box must still run the rule.
    sairDoEstado(editor, QStringLiteral("EX"));
    EXPECT_EQ(campo(editor, "País"), QStringLiteral("<nulo>"));

    // Now a country other than Brasil, which must survive the change of state.
    editor->cbxPais->setFocus();
    editor->cbxPais->lineEdit()->selectAll();
    QTest::keyClicks(editor->cbxPais->lineEdit(), QStringLiteral("Argentina"));
    editor->edtCidade->setFocus();
    // Back in a Brazilian state the boxes swap: the country is disabled and Prefeitura is enabled
    // again.
    sairDoEstado(editor, QStringLiteral("mg"));
    EXPECT_EQ(campo(editor, "UF"), QStringLiteral("MG"));
    EXPECT_FALSE(editor->cbxPais->isEnabled());
    EXPECT_TRUE(editor->edtPrefeitura->isEnabled());
    EXPECT_EQ(campo(editor, "País"), QStringLiteral("Argentina")) << "the country is kept, only disabled";

    editor->btnAplicar->click();
    // From here the values come from the table, no longer from the row on the screen.
    EXPECT_EQ(municipio("UF"), QStringLiteral("MG")) << mostrado().toStdString();
    EXPECT_EQ(municipio("País"), QStringLiteral("Argentina"));
    // Returning to MG enables the box but does not bring back the 20 that was cleared on going
    // abroad.
    EXPECT_EQ(municipio("Prefeitura"), QStringLiteral("<nulo>"));
}

TEST_F(EditoresDeGeografia, RegiaoComCodigoMascaradoEGravadaEEncontrada)
{
    conectar();
    auto *editor = abrirPeloMenu<TEdicaoRegiao>(QStringLiteral("imtRegiaoEdicao"));
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Região: Edição"));
    // It opens ready for the code to be typed, not on the buttons below the fields.
    QApplication::processEvents();
    // On failure the message names the widget that took the focus, or "nenhum" when none has it.
    EXPECT_EQ(QApplication::focusWidget(), editor->edtCodigo)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nenhum");
    // Only the presence of a mask is checked, since its form belongs to the company's data.
    ASSERT_FALSE(editor->TabelaEdicao.fieldByName(QStringLiteral("CODREGIAO")).editMask().isEmpty())
        << "the company's region mask";
    digitarESair(editor->edtCodigo, QStringLiteral("0101"));
    digitarESair(editor->edtDescricao, QStringLiteral("Norte de Minas"));
    digitarESair(editor->edtPrecoFrete, QStringLiteral("12,50"));
    editor->btnAplicar->click();
    // Selected without a condition on the code, because the mask may decide how 0101 is stored.
    // This works while the table holds just this one region.
    const QVariant codigo = valor(QStringLiteral("select CODREGIAO from REGIAO"));
    ASSERT_FALSE(codigo.isNull()) << mostrado().toStdString();
    // The comma typed in "12,50" is the decimal separator. 12.5 has an exact binary form, so
    // comparing doubles for equality is sound here.
    EXPECT_EQ(valor(QStringLiteral("select PRECOFRETE from REGIAO")).toDouble(), 12.5);

    // The same code typed again shows the region instead of making a second one.
    editor->btnIncluir->click();
    digitarESair(editor->edtCodigo, QStringLiteral("0101"));
    EXPECT_EQ(editor->edtDescricao->text(), QStringLiteral("Norte de Minas")) << mostrado().toStdString();
    // Counted without applying again: finding the region must not write a row by itself.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from REGIAO")).toInt(), 1);
}

TEST_F(EditoresDeGeografia, FeriadosAbremNoPrimeiroEOkGrava)
{
    // Inserted before connecting, with the January holiday first, as the editor is expected to
    // open on it.
    executar(QStringLiteral("INSERT INTO TabelasQVR..FERIADOS (DATA, DESCRICAO, Fixo) VALUES "
                            "('2026-01-01 00:00:00', 'Confraternização', 'S'), ('2026-04-21 00:00:00', 'Tiradentes', 'S')"));
    conectar();
    auto *editor = abrirPeloMenu<TEdicaoFeriado>(QStringLiteral("EdFeriado"));
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Feriado: Edição"));
    EXPECT_EQ(editor->TabelaEdicao.state(), db::DatasetState::Browse) << "not on an empty new row";
    EXPECT_EQ(editor->TabelaEdicao.recordCount(), 2);
    EXPECT_EQ(campo(editor, "DESCRICAO"), QStringLiteral("Confraternização"));
    EXPECT_EQ(editor->width(), 418);
    // isVisibleTo asks whether the button would show along with its window, so a button hidden on
    // purpose is told apart from one whose window is not on the screen.
    EXPECT_TRUE(editor->btnOK->isVisibleTo(editor));
    for (QPushButton *b : {editor->btnCancelar, editor->btnAplicar, editor->btnLocalizar, editor->btnIncluir, editor->btnExcluir})
        EXPECT_FALSE(b->isVisibleTo(editor)) << b->objectName().toStdString();

    // Goes to the second holiday, Tiradentes. The dataset must be in edit state before the field
    // takes a value.
    editor->TabelaEdicao.last();
    editor->TabelaEdicao.edit();
    editor->TabelaEdicao.fieldByName(QStringLiteral("DESCRICAO")).setValue(QStringLiteral("Dia de Tiradentes"));
    // The flag is a check box of the grid: a click flips it.
    const QModelIndex fixo = editor->grdFeriados->model()->index(1, 2);
    // Row 1, column 2 counts from zero: the second holiday and its Fixo flag. The click goes to
    // the viewport because visualRect gives its coordinates there.
    QTest::mouseClick(editor->grdFeriados->viewport(), Qt::LeftButton, {}, editor->grdFeriados->visualRect(fixo).center());
    // The flag was S. The click must act on the row already being edited, so that OK stores the
    // new description and the flag together.
    EXPECT_EQ(campo(editor, "Fixo"), QStringLiteral("N"));
    editor->btnOK->click();
    EXPECT_EQ(valor(QStringLiteral("select DESCRICAO from TabelasQVR..FERIADOS where DATA = '2026-04-21 00:00:00'")).toString(),
              QStringLiteral("Dia de Tiradentes"))
        << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("select Fixo from TabelasQVR..FERIADOS where DATA = '2026-04-21 00:00:00'")).toString(), QStringLiteral("N"));
    EXPECT_FALSE(editor->isVisible()) << "OK closes";
}

TEST_F(EditoresDeGeografia, ConsultasEListagensDoMenuAbrem)
{
    conectar();
    for (const char *nome : {"TabelaMunicipioConsulta", "imtRegiaoConsulta", "ConsFeriado", "EstadoConsulta", "TabelaLocalConsulta"}) {
        SCOPED_TRACE(nome);
        presenter.shown.clear();
        item(QString::fromUtf8(nome))->trigger();
        EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    }
    // Every window opened by the loop stays a child of the main window, so five menu items must
    // leave five of them.
    EXPECT_EQ(janela->findChildren<TConsultaTabela *>().size(), 5);

    int dialogos = 0;
    // Must be in place before the menu item is triggered, because it answers the modal dialog that
    // the trigger opens.
    ui::ScopedModalRunner estados([&](QWidget *w) {
        if (auto *d = qobject_cast<TEdicaoTabelaEmGrid *>(w)) {
            ++dialogos;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Estados: Edição"));
            EXPECT_EQ(d->Tabela, QStringLiteral("Estados"));
        }
        // Ends the dialog as cancelled; the test looks only at its title and table.
        return int(ui::ModalResult::Cancel);
    });
    item(QStringLiteral("EstadoEdicao"))->trigger();
    // The checks inside the handler run only if the grid dialog appears, so this count is what
    // proves that they ran, and once.
    EXPECT_EQ(dialogos, 1) << mostrado().toStdString();
}

}
