// The risks of each place on a real database: the list follows the typed code, a row is saved
// with the place as it is posted, "Outro Local" starts another place keeping the first, a row
// in edit is lost on "Fechar" only when the operator says so, and with no code nothing lists.
#include "fleet/os/FrotaDaOS.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/grade/EdicaoBaseDoItem.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "fleet/medidas/EdicaoMedidasDeControle.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class MedidasDeControle : public FrotaDaOS {
protected:
    void SetUp() override
    {
        FrotaDaOS::SetUp();
        if (!ModuloDados)
            return;
        Sql(QString::fromUtf8("insert into RiscosSM (Id, Descrição, Medidas) values (1, 'Ruído', 'Protetor auricular'), (2, 'Queda', 'Cinto')"));
        Sql(QStringLiteral("insert into MedidasDeControle (Local, Risco) values ('PAT', 2)"));
    }
    static void Adicionar(TEdicaoMedidasDeControle &j, int risco)
    {
        j.TabelaEdicao.append();
        j.TabelaEdicao.fieldByName(QStringLiteral("Risco")).setValue(risco);
        j.TabelaEdicao.post();
    }
};

TEST_F(MedidasDeControle, ListaSegueOLocal)
{
    TEdicaoMedidasDeControle j;
    EXPECT_FALSE(j.btnOK->isHidden());
    EXPECT_EQ(j.btnIncluir->text(), QStringLiteral("Outro Local"));
    for (QPushButton *b : {j.btnLocalizar, j.btnAplicar, j.btnExcluir})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    // no code: no rows
    EXPECT_EQ(j.TabelaEdicao.recordCount(), 0);
    j.edtLocal->setText(QStringLiteral("OF1"));
    EXPECT_EQ(j.TabelaEdicao.recordCount(), 0);
    Adicionar(j, 1);
    EXPECT_EQ(Contar(QStringLiteral("MedidasDeControle where Local = 'OF1' and Risco = 1")), 1);
    EXPECT_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("DescricaoRisco")).asString(), QString::fromUtf8("Ruído"));

    j.btnIncluir->click();
    EXPECT_TRUE(j.edtLocal->text().isEmpty());
    EXPECT_EQ(j.TabelaEdicao.recordCount(), 0);
    j.edtLocal->setText(QStringLiteral("PAT"));
    ASSERT_EQ(j.TabelaEdicao.recordCount(), 1);
    EXPECT_EQ(j.TabelaEdicao.fieldByName(QStringLiteral("DescricaoRisco")).asString(), QStringLiteral("Queda"));
    EXPECT_EQ(Contar(QStringLiteral("MedidasDeControle where Local = 'OF1'")), 1);

    // a row typed with the code empty is saved without a place and listed for none
    j.btnIncluir->click();
    Adicionar(j, 2);
    EXPECT_EQ(Contar(QStringLiteral("MedidasDeControle where Local is null")), 1);
    j.edtLocal->setText(QStringLiteral("OF1"));
    EXPECT_EQ(j.TabelaEdicao.recordCount(), 1);
}

// "Fechar" with a row in edit: No keeps the window and the row; Yes drops the row and closes.
TEST_F(MedidasDeControle, FecharPerguntaAntesDePerder)
{
    TEdicaoMedidasDeControle j;
    j.show();
    j.edtLocal->setText(QStringLiteral("OF1"));
    j.TabelaEdicao.append();
    j.TabelaEdicao.fieldByName(QStringLiteral("Risco")).setValue(1);
    presenter.answers << ui::ModalResult::No;
    j.btnCancelar->click();
    EXPECT_TRUE(j.isVisible());
    EXPECT_EQ(j.TabelaEdicao.state(), db::DatasetState::Insert);
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.back().message.text, QString::fromUtf8("Quer perder o lançamento em edição?"));
    presenter.answers << ui::ModalResult::Yes;
    j.btnCancelar->click();
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(Contar(QStringLiteral("MedidasDeControle where Local = 'OF1'")), 0);
}

// "OK" posts the row in edit before closing.
TEST_F(MedidasDeControle, OKGravaALinha)
{
    TEdicaoMedidasDeControle j;
    j.show();
    j.edtLocal->setText(QStringLiteral("OF1"));
    j.TabelaEdicao.append();
    j.TabelaEdicao.fieldByName(QStringLiteral("Risco")).setValue(1);
    j.btnOK->click();
    EXPECT_FALSE(j.isVisible());
    EXPECT_EQ(Contar(QStringLiteral("MedidasDeControle where Local = 'OF1' and Risco = 1")), 1);
}

// A record editor's keys: Enter in the code moves on, and Ctrl+E on the grid opens the row
// editor over the place's rows, whose "-" deletes the row at once.
TEST_F(MedidasDeControle, TeclasDoEditorDeRegistro)
{
    TEdicaoMedidasDeControle j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.edtLocal->setFocus();
    QTest::keyClicks(j.edtLocal, QStringLiteral("PAT"));
    QTest::keyClick(j.edtLocal, Qt::Key_Return);
    EXPECT_FALSE(j.edtLocal->hasFocus()) << "Enter moves on";
    ASSERT_EQ(j.TabelaEdicao.recordCount(), 1);

    QStringList legendas;
    QString mostrado;
    {
        ui::ScopedModalRunner dialogo([&](QWidget *w) {
            auto *item = qobject_cast<TEdicaoBaseDoItem *>(w);
            if (!item)
                return int(ui::ModalResult::Cancel);
            legendas = item->Legendas();
            if (auto *linha = qobject_cast<QLineEdit *>(item->ControleDaLinha(0)))
                mostrado = linha->text();
            else if (auto *lista = qobject_cast<QComboBox *>(item->ControleDaLinha(0)))
                mostrado = lista->currentText();
            QTest::mouseClick(item->btnExcluir, Qt::LeftButton);
            return int(ui::ModalResult::Cancel);
        });
        j.grdMedidas->setFocus();
        QTest::keyClick(j.grdMedidas, Qt::Key_E, Qt::ControlModifier);
    }
    EXPECT_EQ(legendas, QStringList{QStringLiteral("Risco")});
    EXPECT_EQ(mostrado, QStringLiteral("Queda")) << "the place's row";
    EXPECT_EQ(Contar(QStringLiteral("MedidasDeControle where Local = 'PAT'")), 0) << "deleted from the row editor";
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

// The row editor borrows the window's own risk list for the risk column: the risk is chosen
// from it there, and the list goes back, hidden, to the window when the editor closes.
TEST_F(MedidasDeControle, RiscoEscolhidoNoEditorDaLinha)
{
    TEdicaoMedidasDeControle j;
    j.show();
    QApplication::setActiveWindow(&j);
    j.edtLocal->setFocus();
    QTest::keyClicks(j.edtLocal, QStringLiteral("PAT"));
    ASSERT_EQ(j.TabelaEdicao.recordCount(), 1);
    QWidget *dono = j.cbxRisco->parentWidget();

    bool emprestado = false;
    QString antes, depois;
    {
        ui::ScopedModalRunner dialogo([&](QWidget *w) {
            auto *item = qobject_cast<TEdicaoBaseDoItem *>(w);
            if (!item)
                return int(ui::ModalResult::Cancel);
            emprestado = item->ControleDaLinha(0) == j.cbxRisco && item->isAncestorOf(j.cbxRisco) && j.cbxRisco->isVisibleTo(item);
            antes = j.cbxRisco->currentText();
            item->show();
            QApplication::setActiveWindow(item);
            j.cbxRisco->setFocus();
            // the arrows walk the list to the other risk
            const int alvo = j.cbxRisco->findText(QString::fromUtf8("Ruído"));
            for (int n = 0; alvo >= 0 && n < 5 && j.cbxRisco->currentIndex() != alvo; ++n)
                QTest::keyClick(j.cbxRisco, j.cbxRisco->currentIndex() > alvo ? Qt::Key_Up : Qt::Key_Down);
            // Enter on the last line posts the row and starts another, which "x" drops
            QTest::keyClick(j.cbxRisco, Qt::Key_Return);
            QTest::mouseClick(item->btnCancelar, Qt::LeftButton);
            depois = j.TabelaEdicao.fieldByName(QStringLiteral("DescricaoRisco")).asString();
            return int(ui::ModalResult::Cancel);
        });
        j.grdMedidas->setFocus();
        QTest::keyClick(j.grdMedidas, Qt::Key_E, Qt::ControlModifier);
    }
    EXPECT_TRUE(emprestado) << "the window's own list edits the line";
    EXPECT_EQ(antes, QStringLiteral("Queda"));
    EXPECT_EQ(depois, QString::fromUtf8("Ruído"));
    EXPECT_EQ(j.cbxRisco->parentWidget(), dono) << "back on the window";
    EXPECT_TRUE(j.cbxRisco->isHidden());
    EXPECT_EQ(j.TabelaEdicao.state(), db::DatasetState::Browse);
    EXPECT_EQ(Linhas(QStringLiteral("select Local, Risco from MedidasDeControle order by Risco")), QStringLiteral("PAT|1|\n")) << "written as posted";

    // after the dialog the grid's cell borrows the list again
    j.grdMedidas->setFocus();
    j.grdMedidas->setCurrentIndex(j.grdMedidas->model()->index(0, 0));
    j.grdMedidas->edit(j.grdMedidas->currentIndex());
    EXPECT_TRUE(j.grdMedidas->isAncestorOf(j.cbxRisco)) << "the grid's editor works in the grid again";
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

}
