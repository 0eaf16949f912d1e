// The history composers write the counterpart's pattern, find its fields again in it, and keep
// what was typed when a field is missing.
#include "Sf/consultas/EdicaoHistorico.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/FerramentasDoEditor.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "support/ModuloConectado.h"

#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace historico_teste {

// Checks the composed histories from the text patterns up to the editor that uses them. The pure
// functions must be inverses: values make a text, and the text gives the same values back. The
// dialog relies on this to fill its boxes from an existing history and to build the new one on OK.
// In the editor, entering the history box looks up the counterpart's pattern and opens the dialog
// if a composer applies. Modal runners stand in for the user, so no window waits for input.
TEST(EdicaoHistorico, TextosMontadosEEncontradosDeNovo)
{
    struct Caso {
        int tipo;
        QStringList valores;
        const char *texto;
    };
    // Each text is used in both directions, so labels, accents and spacing must match the pattern
    // exactly. Values may contain commas, spaces and parentheses, as in "Rua X, 10".
    const Caso casos[] = {
        {1, {"7", "C-12", "01/03/2025", "31/03/2025"}, "Medição nº: 7 Contrato nº: C-12 Período de: 01/03/2025 até: 31/03/2025"},
        {2, {"(31) 3333-4444"}, "Nº Tel.: (31) 3333-4444"},
        {3, {"Maria Souza", "0001234-55.2024"}, "Reclamante: Maria Souza Nº processo: 0001234-55.2024"},
        {4, {"Rua X, 10", "01/03/2025", "31/03/2025"}, "Endereço: Rua X, 10 Período de: 01/03/2025 até: 31/03/2025"},
        {5, {"março", "Retro 3"}, "Periodo: março Identificação: Retro 3"},
        {6, {"3/36", "BNDES 7"}, "Parcela: 3/36 Contrato: BNDES 7"},
        {7, {"120"}, "Nº: 120"},
        {8, {"ABC1D23"}, "Placa nº: ABC1D23"},
    };
    for (const Caso &c : casos) {
        const ModeloDeHistorico *m = ModeloDoHistorico(c.tipo);
        // ModeloDoHistorico returns null for numbers outside 1 to 8, so the pointer is checked
        // before it is dereferenced.
        ASSERT_NE(m, nullptr) << c.tipo;
        EXPECT_EQ(MontarHistorico(*m, c.valores), QString::fromUtf8(c.texto)) << c.tipo;
        EXPECT_EQ(ValoresDoHistorico(*m, QString::fromUtf8(c.texto)), c.valores) << c.tipo;
    }
    EXPECT_EQ(ModeloDoHistorico(9), nullptr);
    EXPECT_EQ(ModeloDoHistorico(0), nullptr);
}

TEST(EdicaoHistorico, CampoVazioAvisaEODialogoContinuaAberto)
{
    // Created before the dialog so that it receives the warnings, which are then read back as
    // texts.
    ui::RecordingPresenter presenter;
    const ModeloDeHistorico *m = ModeloDoHistorico(5);
    TEdicaoHistorico d(nullptr, *m);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Histórico montado - Locação de equipamentos/veículos"));
    // The text is split at the pattern's labels: "abril" goes to box 0 and "Trator" to box 1.
    d.PreencherDoHistorico(QStringLiteral("Periodo: abril Identificação: Trator"));
    EXPECT_EQ(d.Edicao(1)->text(), QStringLiteral("Trator"));
    d.Edicao(1)->clear();
    d.btnOk->click();
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Os campos do histórico são obrigatórios")});
    // Still the initial value: OK with an empty box does not accept the dialog, and the other box
    // keeps its text for another try.
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(d.Edicao(0)->text(), QStringLiteral("abril"));
    EXPECT_TRUE(d.TextoMontado.isEmpty());
    d.Edicao(1)->setText(QStringLiteral("Trator 2"));
    d.btnOk->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.TextoMontado, QStringLiteral("Periodo: abril Identificação: Trator 2"));

    // through the owner's routine: a cancel leaves the history; an empty date is empty
    QString historico = QStringLiteral("Endereço: Rua Y Período de: 01/04/2025 até: 30/04/2025");
    // Answers each modal dialog with a cancel at once, in place of a user.
    ui::ScopedModalRunner cancelar([](QWidget *) { return int(QDialog::Rejected); });
    EXPECT_FALSE(ComporHistorico(nullptr, 4, historico));
    EXPECT_EQ(historico, QStringLiteral("Endereço: Rua Y Período de: 01/04/2025 até: 30/04/2025"));
    TEdicaoHistorico quatro(nullptr, *ModeloDoHistorico(4));
    quatro.Edicao(0)->setText(QStringLiteral("Rua Y"));
    // The pattern has three boxes and the third, the end date, is left unfilled, so OK must
    // refuse.
    quatro.Edicao(1)->setText(QStringLiteral("01042025"));
    quatro.btnOk->click();
    // The presenter accumulates: one warning from the first dialog and one from this one, with
    // none from the cancelled composer.
    EXPECT_EQ(presenter.texts().size(), 2);
    EXPECT_EQ(quatro.result(), 0);
}

class HistoricoNoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        DesligarTodasAsPersonalizacoes();
    }
};

// A supplier with the fines' pattern: entering the history box of its payable opens the
// composer over the history as it stands, and OK writes the composed text, the document going
// into editing; a supplier without a pattern leaves the box to be typed.
TEST_F(HistoricoNoEditor, EntrarNoHistoricoAbreOComposorDaContraparte)
{
    // The pattern number is stored as text; the null of supplier 6 is read as 0 further down.
    ModuloDados->Empresa.execute(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR, HistoricoMontado) values (5, 'M', '8'), (6, 'L', NULL)"));
    // The stored history already follows pattern 8, so the composer should open with the plate
    // filled in.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into DOCPAG (Tipo, FORNECEDOR, DATAEMI, VALORLCTO, VALOR, SITPGTO, HISTORICO) values "
                                                   "('Adiantamento', 5, '2026-03-02', 100, 100, 'P', 'Placa nº: XYZ9A99')"));
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select max(NUMINT) from DOCPAG"));
    d.open();
    const int numint = d.field(0).asInteger();
    TEdicaoDocFinanceiro e(nullptr, 40, 2, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    e.DefinirTextoDaChave(QString::number(numint));
    e.BuscarRegistroDaChave();
    // The document must start out merely browsing, or the Edit state checked later would prove
    // nothing.
    ASSERT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse);
    EXPECT_EQ(sf::PadraoDeHistoricoDaContraparte(e), 8);

    int abertos = 0;
    ui::ScopedModalRunner composer([&](QWidget *w) {
        auto *h = qobject_cast<TEdicaoHistorico *>(w);
        // Any other dialog is cancelled and left out of the count.
        if (!h)
            return int(QDialog::Rejected);
        ++abertos;
        EXPECT_EQ(h->windowTitle(), QString::fromUtf8("Histórico montado - Multas veículos/IPVA/Seguro/Taxas"));
        EXPECT_EQ(h->Edicao(0)->text(), QStringLiteral("XYZ9A99"));
        h->Edicao(0)->setText(QStringLiteral("ABC1D23"));
        // OK is clicked from inside the runner, and the dialog's own result is handed back as if
        // the user had closed it.
        h->btnOk->click();
        return h->result();
    });
    // The handler is called directly, so the test doesn't depend on keyboard focus.
    e.edtHistorico->OnEnter(e.edtHistorico);
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Edit);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString(), QString::fromUtf8("Placa nº: ABC1D23"));

    // The change is not saved: the pattern has to follow the supplier now in the field, not the
    // one in the stored row.
    e.TabelaEdicao.fieldByName(QStringLiteral("FORNECEDOR")).setValue(6);
    EXPECT_EQ(sf::PadraoDeHistoricoDaContraparte(e), 0);
    e.edtHistorico->OnEnter(e.edtHistorico);
    EXPECT_EQ(abertos, 1) << "no pattern, no composer";
}

// A customer's documents open only the service providers' composer: a pattern of 2 opens none,
// a pattern of 1 its composer.
TEST_F(HistoricoNoEditor, ClienteSoComOPrimeiroComposor)
{
    ModuloDados->Empresa.execute(QStringLiteral("insert into CLIENTE (CLIENTE, SIGLACLI, HistoricoMontado) values (7, 'T', '2'), (8, 'P', '1')"));
    TEdicaoDocFinanceiro e(nullptr, 0, 1, QStringLiteral("DOCREC"));
    ASSERT_FALSE(e.NaoInicializado());
    QStringList titulos;
    // Records the title of whatever opens and cancels it, so the list shows both how many dialogs
    // opened and which.
    ui::ScopedModalRunner composer([&](QWidget *w) {
        titulos << w->windowTitle();
        return int(QDialog::Rejected);
    });
    if (!e.TabelaEdicao.isEditing())
        e.TabelaEdicao.edit();
    e.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(7);
    // The customer's pattern is still read as 2; it is ComposicaoDoHistorico that turns it into 0,
    // so entering the box opens nothing.
    EXPECT_EQ(sf::PadraoDeHistoricoDaContraparte(e), 2);
    EXPECT_EQ(sf::ComposicaoDoHistorico(e), 0);
    e.edtHistorico->OnEnter(e.edtHistorico);
    EXPECT_TRUE(titulos.isEmpty());
    e.TabelaEdicao.fieldByName(QStringLiteral("CLIENTE")).setValue(8);
    e.edtHistorico->OnEnter(e.edtHistorico);
    // A single title in the whole test also confirms that customer 7 opened no dialog.
    EXPECT_EQ(titulos, QStringList{QString::fromUtf8("Histórico montado - Prestadores de serviço")});
}

} // namespace historico_teste
