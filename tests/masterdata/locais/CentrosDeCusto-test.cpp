// The editor of alphanumeric cost centres on a real server folder: codes with a point
// refused before anything is written, the new row shown as stored, and an inactive cost
// centre gone from the lookups of other windows.
#include "JanelaDeCadastros.h"

#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "masterdata/locais/EdicaoCentroDeCustos.h"
#include "masterdata/locais/EdicaoLocal.h"

namespace {

// Reads the outcome twice, from the editor's own fields and by a direct select on LCBA9, so a row
// that only looks saved on the screen does not pass.
class EditorDeCentrosDeCusto : public JanelaDeCadastros {
protected:
    // Connects first and then goes through the menu. The result can be null, so each test asserts
    // it before touching a control.
    TEdicaoCentroDeCustos *abrirEditor()
    {
        conectar();
        return abrirPeloMenu<TEdicaoCentroDeCustos>(QStringLiteral("TabelaCentroDeCustoEdicaoAlfa"));
    }
    // A null result is how the refusal cases below recognise that nothing was stored under that
    // code.
    QVariant descricaoNoBanco(const QString &codigo) const
    {
        return valor(QStringLiteral("select A09_DESCST from LCBA9 where CONTACC = '%1'").arg(codigo));
    }
};

TEST_F(EditorDeCentrosDeCusto, CodigoComPontoERecusadoAntesDeGravar)
{
    TEdicaoCentroDeCustos *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Centro de Custo: Edição"));
    // The point is tried in the middle, at the end and at the start, while a hyphen is accepted.
    // The refused codes come first, so A1 also has to start from a row left pending by ".5".
    const struct {
        const char *codigo;
        bool aceito;
    } casos[] = {{"A.1", false}, {"10.", false}, {".5", false}, {"A1", true}, {"ADM-01", true}, {"01-02", true}};
    const QString recusa = QStringLiteral("Não é permitido digitar ponto no código do centro de custo");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString codigo = QString::fromUtf8(c.codigo);
        // a refused row is still on the screen: Novo asks before dropping it
        presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
        editor->btnIncluir->click();
        // Cleared after the click on Novo, so that a question about the pending row is not counted
        // among the messages of this case.
        presenter.shown.clear();
        digitarESair(editor->edtCodigo, codigo);
        digitarESair(editor->edtDescricao, QStringLiteral("Centro ") + codigo);
        // Leaving the two boxes and applying must together produce no message for a good code and
        // exactly one for a code with a point.
        editor->btnAplicar->click();
        if (c.aceito) {
            EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
            EXPECT_EQ(descricaoNoBanco(codigo).toString(), QStringLiteral("Centro ") + codigo);
            // Reopened on the new code: the row as the database holds it, defaults included.
            EXPECT_EQ(editor->TabelaEdicao.state(), db::DatasetState::Browse);
            EXPECT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("Inativo")).asString(), QStringLiteral("N"));
            EXPECT_EQ(editor->edtCodigo->text(), codigo);
        } else {
            EXPECT_EQ(presenter.texts(), QStringList{recusa});
            EXPECT_TRUE(descricaoNoBanco(codigo).isNull());
            EXPECT_EQ(editor->TabelaEdicao.state(), db::DatasetState::Insert) << "the row stays for correction";
            EXPECT_EQ(editor->edtCodigo->text(), codigo);
        }
    }
}

TEST_F(EditorDeCentrosDeCusto, CodigoTemNoMaximoDezCaracteres)
{
    TEdicaoCentroDeCustos *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    // Twelve letters are typed and the first ten stay: K and L are dropped.
    digitar(editor->edtCodigo, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(editor->edtCodigo->text(), QStringLiteral("ABCDEFGHIJ"));
}

TEST_F(EditorDeCentrosDeCusto, CentroInativoSaiDasConsultasDeOutrasJanelas)
{
    TEdicaoCentroDeCustos *editor = abrirEditor();
    ASSERT_NE(editor, nullptr) << mostrado().toStdString();
    digitarESair(editor->edtCodigo, QStringLiteral("ADM-01"));
    digitarESair(editor->edtDescricao, QStringLiteral("Administrativo"));
    editor->btnAplicar->click();
    // Shows that the lookup does list the cost centre while it is active; without this, its
    // absence further down would prove nothing.
    ASSERT_TRUE(naConsulta(MDConsultas->qryCentroCusto, QStringLiteral("CONTACC"), QStringLiteral("ADM-01")))
        << mostrado().toStdString();

    // The editor is still on ADM-01 after applying, so the click changes that row from the default
    // N to S.
    editor->chkInativo->click();
    editor->btnAplicar->click();
    EXPECT_EQ(valor(QStringLiteral("select Inativo from LCBA9 where CONTACC = 'ADM-01'")).toString(), QStringLiteral("S"))
        << mostrado().toStdString();
    EXPECT_FALSE(naConsulta(MDConsultas->qryCentroCusto, QStringLiteral("CONTACC"), QStringLiteral("ADM-01")));

    // Opened only after the change is stored, so its list is filled when the cost centre is
    // already inactive.
    auto *locais = abrirPeloMenu<TEdicaoLocal>(QStringLiteral("TabelaLocalEdicao"));
    ASSERT_NE(locais, nullptr) << mostrado().toStdString();
    // The list is searched by description, and findText gives -1 when no entry matches.
    EXPECT_EQ(locais->cbxCentroDeCusto->findText(QStringLiteral("Administrativo")), -1);
}

}
