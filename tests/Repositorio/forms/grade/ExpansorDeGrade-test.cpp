// A row's expand button: a click opens the detail inside the list under that row and a second
// closes it; the detail goes with the current row, closes with the list, and a hook that raises
// keeps it as it was.
#include "support/ModuloConectado.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/grade/ExpansorDeGrade.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/RecordingPresenter.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class ExpansorDeGrade : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // plain columns, so the fixture serves both engines
        ModuloDados->Empresa.execute(QStringLiteral("create table ExpansorTeste (Codigo integer primary key, Nome varchar(30))"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into ExpansorTeste (Codigo, Nome) values (1, 'Um'), (2, 'Dois'), (3, 'Tres')"));
        lista.setConnection(&ModuloDados->Empresa);
        lista.setSql(QStringLiteral("select Codigo, Nome from ExpansorTeste order by Codigo"));
        janela.resize(600, 400);
        grade = new ui::DatasetGrid(&janela);
        grade->setGeometry(0, 0, 600, 400);
        grade->setDataSource(&fonte);
        detalhe = new QWidget(&janela);
        expansor = new TExpansorDeGrade(grade, detalhe, QStringLiteral("Itens"));
        expansor->Tamanho = [] { return QSize(300, 80); };
        lista.open();
        janela.show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (grade)
            grade->setDataSource(nullptr);
        ModuloConectado::TearDown();
    }
    void clicar(int linha)
    {
        QHeaderView *h = grade->verticalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h->width() / 2, h->sectionViewportPosition(linha) + h->defaultSectionSize() / 2));
    }

    db::Dataset lista;
    db::DataSource fonte{&lista};
    QWidget janela;
    ui::DatasetGrid *grade = nullptr;
    QWidget *detalhe = nullptr;
    TExpansorDeGrade *expansor = nullptr;
};

TEST_F(ExpansorDeGrade, AbreSobALinhaESegueALinhaAtual)
{
    const int base = expansor->AlturaDaLinha();
    EXPECT_EQ(grade->verticalHeader()->toolTip(), QStringLiteral("Itens"));
    EXPECT_FALSE(detalhe->isVisible());
    int abertos = 0, fechados = 0;
    expansor->AposExpandir = [&] { ++abertos; };
    expansor->AposRecolher = [&] { ++fechados; };

    // the second row's button: that row becomes current and grows by the detail, which sits under it
    clicar(1);
    EXPECT_EQ(lista.fieldByName(QStringLiteral("Codigo")).asInteger(), 2);
    ASSERT_TRUE(detalhe->isVisible());
    EXPECT_EQ(detalhe->parentWidget(), grade->viewport());
    EXPECT_EQ(grade->rowHeight(1), base + 80);
    EXPECT_EQ(grade->rowHeight(0), base);
    EXPECT_EQ(detalhe->geometry().top(), grade->rowViewportPosition(1) + base);
    EXPECT_EQ(detalhe->size(), QSize(300, 80));
    EXPECT_EQ(grade->rowViewportPosition(2), grade->rowViewportPosition(1) + base + 80) << "the next row below the detail";
    EXPECT_EQ(abertos, 1);

    // moving to another row takes the detail there
    lista.first();
    QApplication::processEvents();
    EXPECT_EQ(expansor->LinhaExpandida(), 0);
    EXPECT_EQ(grade->rowHeight(0), base + 80);
    EXPECT_EQ(grade->rowHeight(1), base);
    EXPECT_EQ(detalhe->geometry().top(), grade->rowViewportPosition(0) + base);

    // another row's button while open: the detail moves to it, still open
    clicar(2);
    EXPECT_EQ(expansor->LinhaExpandida(), 2);
    EXPECT_EQ(lista.fieldByName(QStringLiteral("Codigo")).asInteger(), 3);
    EXPECT_EQ(abertos, 1);
    // its own button again closes it
    clicar(2);
    EXPECT_FALSE(expansor->Expandido());
    EXPECT_FALSE(detalhe->isVisible());
    EXPECT_EQ(grade->rowHeight(2), base);
    EXPECT_EQ(fechados, 1);

    // the list closed or reopened closes the detail
    clicar(0);
    ASSERT_TRUE(detalhe->isVisible());
    lista.close();
    lista.open();
    QApplication::processEvents();
    EXPECT_FALSE(expansor->Expandido());
    EXPECT_FALSE(detalhe->isVisible());
    EXPECT_EQ(grade->rowHeight(0), base);
    EXPECT_EQ(fechados, 2);
}

TEST_F(ExpansorDeGrade, GanchoQueFalhaMantemODetalhe)
{
    ui::RecordingPresenter respostas;
    expansor->AntesDeRecolher = [] { throw EAbort(); };
    clicar(0);
    ASSERT_TRUE(expansor->Expandido());
    clicar(0);
    EXPECT_TRUE(expansor->Expandido()) << "the silent abort keeps it open";
    EXPECT_TRUE(detalhe->isVisible());
    EXPECT_TRUE(respostas.texts().isEmpty());
    expansor->AntesDeRecolher = {};
    expansor->AntesDeExpandir = [] { throw EErro(QStringLiteral("sem itens")); };
    clicar(0);
    EXPECT_FALSE(expansor->Expandido());
    clicar(1);
    EXPECT_FALSE(expansor->Expandido()) << "a failing expansion leaves it closed";
    EXPECT_FALSE(detalhe->isVisible());
    EXPECT_TRUE(respostas.texts().join(u' ').contains(QStringLiteral("sem itens"))) << respostas.texts().join(u'\n').toStdString();
}

}
