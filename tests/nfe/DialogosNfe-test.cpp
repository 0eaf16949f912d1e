// The event dialogs on screen (offscreen): OK closes only when the text passes, with the first
// failing check's box otherwise; the contingency choice as the emission type leaves it; the
// editor's question holds the focus on "Não".
#include "nfe/DialogosNfe.h"
#include "platform/ui/RecordingPresenter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using namespace nfe;

// Every box the dialogs show, answered OK.
struct Caixas {
    // Records the text of the boxes in place of showing them, so that a refused OK does not block
    // the test.
    ui::RecordingPresenter presenter;
    QStringList Textos() const { return presenter.texts(); }
    // Clears what was shown but keeps the presenter, so that a case is compared only with its own
    // boxes.
    void Limpar() { presenter.shown.clear(); }
};

TEST(DialogosNfe, OKSoFechaQuandoOTextoPassa)
{
    Caixas caixas;
    // Fifteen spaces are long enough but count as not filled in, which shows that blankness is
    // tested before length. The second text has 14 characters, one short of the minimum; the third
    // has 16.
    const struct {
        QString texto;
        bool aceita;
        const char *caixa;
    } casos[] = {
        {QString(15, u' '), false, "Justificativa deve ser preenchida"},
        {QStringLiteral("quatorze letra"), false, "Justificativa deve ter no mínimo 15 (quinze) caracteres"},
        {QStringLiteral("quinze letras ok"), true, nullptr},
    };
    for (const auto &c : casos) {
        caixas.Limpar();
        TJustificativaCancelamentoNfe cancelamento(nullptr);
        TJustificativaContigenciaNfe contingencia(nullptr, QString(), 1);
        // Both dialogs go through the same steps by way of their QDialog base, which is why the OK
        // button is looked up by object name.
        for (auto [dialogo, edit] : {std::pair<QDialog *, QLineEdit *>{&cancelamento, cancelamento.edtJustificativa},
                                     std::pair<QDialog *, QLineEdit *>{&contingencia, contingencia.edtJustificativa}}) {
            dialogo->show();
            edit->setText(c.texto);
            dialogo->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            EXPECT_EQ(dialogo->result() == QDialog::Accepted, c.aceita) << c.texto.toStdString();
            dialogo->hide();
        }
        // Two dialogs receive the same text, so a refusal leaves its message twice and an accepted
        // text leaves none.
        const QStringList esperadas = c.caixa ? QStringList{QString::fromUtf8(c.caixa), QString::fromUtf8(c.caixa)} : QStringList();
        EXPECT_EQ(caixas.Textos(), esperadas);
    }
    TTextoCCeNfe carta(nullptr, QStringLiteral("o texto da segunda carta"), QStringLiteral("3"));
    EXPECT_EQ(carta.windowTitle(), QStringLiteral("Dados da CC-e - Sequencial: 3"));
    EXPECT_EQ(carta.edtTextoCorrecao->toPlainText(), QStringLiteral("o texto da segunda carta"));
    // One character over the limit of 1000.
    carta.edtTextoCorrecao->setPlainText(QString(1001, u'a'));
    caixas.Limpar();
    carta.btnOk->click();
    EXPECT_EQ(caixas.Textos(), QStringList{QString::fromUtf8("Texto da correção deve ter no máximo 1000 (mil) caracteres")});
    TAjusteDuplicidadeNfe recibo(nullptr);
    // The dialog is never shown, so isVisible would be false for any of its controls; isHidden
    // tells that this one was hidden explicitly.
    EXPECT_TRUE(recibo.edtProtocolo->isHidden());
}

TEST(DialogosNfe, AEscolhaDaContingenciaSegueOTipoDeEmissao)
{
    // Type 1 leaves the choice open. Types 2, 5, 6 and 7 show it locked on index 0 to 3 in that
    // order, and type 9 hides it, with the index at 0.
    const struct {
        int tipo;
        bool visivel, livre;
        int indice;
    } casos[] = {{1, true, true, 0}, {2, true, false, 0}, {5, true, false, 1}, {6, true, false, 2}, {7, true, false, 3}, {9, false, false, 0}};
    for (const auto &c : casos) {
        TJustificativaContigenciaNfe d(nullptr, QStringLiteral("sem acesso ao servidor"), c.tipo);
        d.show();
        EXPECT_EQ(d.rdgTipoContingencia->isVisible(), c.visivel) << c.tipo;
        if (c.visivel)
            EXPECT_EQ(d.rdgTipoContingencia->isEnabled(), c.livre) << c.tipo;
        EXPECT_EQ(d.IndiceDoTipo(), c.indice) << c.tipo;
        EXPECT_EQ(d.edtJustificativa->text(), QStringLiteral("sem acesso ao servidor"));
    }
}

TEST(DialogosNfe, APerguntaDoEditorComecaNoNao)
{
    TPerguntaNotaAutorizada p(nullptr);
    p.show();
    // Lets the window take its activation and focus events before the focus is read.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), p.btnNao);
    p.btnSim->click();
    EXPECT_EQ(p.result(), QDialog::Accepted);
    // The same dialog is shown again after a Sim, so the second result must replace the first.
    p.show();
    p.btnNao->click();
    EXPECT_EQ(p.result(), QDialog::Rejected);
    EXPECT_TRUE(p.lblTexto[3]->text() == QStringLiteral("Deseja continuar?"));
}

}
