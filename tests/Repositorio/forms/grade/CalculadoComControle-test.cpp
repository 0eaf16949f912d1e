// A calculated column of the editing grid edited through the control the window lends it: the
// control is bound to the data field the column stands for, and nothing else makes the column
// editable.
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A window with a grid over a local list of readings: `Texto` is calculated from `Leitura`,
// `dtiTexto` a caption and a box bound to `Leitura`.
class JanelaComInspetor : public QWidget {
public:
    JanelaComInspetor()
    {
        linhas.setLocal(true);
        linhas.addField(QStringLiteral("Codigo"), db::FieldType::String, 10);
        linhas.addField(QStringLiteral("Leitura"), db::FieldType::Float);
        linhas.addField(QStringLiteral("Texto"), db::FieldType::String, 40).setKind(db::FieldKind::Calculated);
        linhas.onCalcFields.set([](db::Dataset &q) {
            const db::Field &l = q.fieldByName(QStringLiteral("Leitura"));
            q.fieldByName(QStringLiteral("Texto")).setValue(q.fieldByName(QStringLiteral("Codigo")).asString() + QStringLiteral(" - ")
                                                            + (l.isNull() ? QStringLiteral("<?>") : l.asString()));
        });
        linhas.open();
        for (const char *c : {"A", "B"}) {
            linhas.append();
            linhas.fieldByName(QStringLiteral("Codigo")).setValue(QString::fromLatin1(c));
            linhas.post();
        }
        linhas.first();
        auto *layout = new QVBoxLayout(this);
        grade = new TGradeEdicao(this);
        grade->setSelected({QStringLiteral("Texto\t20\tTexto"), QStringLiteral("Codigo\t10\tCodigo")});
        grade->setDataSource(&fonte);
        layout->addWidget(grade);
        inspetor = new QWidget(this);
        inspetor->setObjectName(QStringLiteral("dtiTexto"));
        auto *h = new QHBoxLayout(inspetor);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(QStringLiteral("Leitura de A"), inspetor));
        caixa = new TDBEdicao(inspetor, QStringLiteral("edtLeitura"), &fonte, QStringLiteral("Leitura"));
        h->addWidget(caixa);
        inspetor->setFocusProxy(caixa);
        inspetor->hide();
        resize(400, 200);
    }
    int Coluna(const char *campo) const { return grade->datasetModel()->columnOf(QString::fromLatin1(campo)); }

    db::Dataset linhas{QStringLiteral("Linhas")};
    db::DataSource fonte{&linhas};
    TGradeEdicao *grade = nullptr;
    QWidget *inspetor = nullptr;
    TDBEdicao *caixa = nullptr;
};

// Editable only when the window asks and names a control that exists; a data column as before.
TEST(CalculadoComControle, EditavelSoQuandoAJanelaPedeEOControleExiste)
{
    struct Caso {
        const char *nome;
        bool pedido;
        const char *controle;  // the ControlType's control, or null for none
        bool editavel;
    } casos[] = {
        {"sem pedido", false, "dtiTexto", false},
        {"sem controle", true, nullptr, false},
        {"controle que não existe", true, "dtiSumiu", false},
        {"pedido e controle", true, "dtiTexto", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        JanelaComInspetor j;
        if (c.controle)
            j.grade->setControlType({QStringLiteral("Texto;CustomEdit;%1;F").arg(QString::fromLatin1(c.controle))});
        if (c.pedido)
            j.grade->PermitirControleNoCalculado(QStringLiteral("texto"));
        EXPECT_EQ(j.grade->PodeEditarColuna(j.Coluna("Texto")), c.editavel);
        EXPECT_EQ(bool(j.grade->model()->index(0, j.Coluna("Texto")).flags() & Qt::ItemIsEditable), c.editavel);
        EXPECT_TRUE(j.grade->PodeEditarColuna(j.Coluna("Codigo")));
    }
}

// The lent control writes the data field; the calculated text follows; the control goes back
// hidden to the window; the calculated field is never written itself.
TEST(CalculadoComControle, OControleEscreveOCampoQueRepresenta)
{
    JanelaComInspetor j;
    j.grade->setControlType({QStringLiteral("Texto;CustomEdit;dtiTexto;F")});
    j.grade->PermitirControleNoCalculado(QStringLiteral("Texto"));
    j.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    const QModelIndex celula = j.grade->model()->index(0, j.Coluna("Texto"));
    j.grade->setCurrentIndex(celula);
    j.grade->edit(celula);
    QApplication::processEvents();
    ASSERT_EQ(j.inspetor->parentWidget(), j.grade->viewport()) << "the control is the cell's editor";
    EXPECT_TRUE(j.inspetor->isVisible());
    j.caixa->setFocus();
    QTest::keyClicks(j.caixa, QStringLiteral("150"));
    j.grade->FecharEditor();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(j.linhas.fieldByName(QStringLiteral("Leitura")).asFloat(), 150);
    ASSERT_TRUE(j.grade->GravarAntesDeMudar());
    EXPECT_EQ(j.linhas.fieldByName(QStringLiteral("Texto")).asString(), QStringLiteral("A - 150"));
    EXPECT_EQ(j.inspetor->parentWidget(), &j);
    EXPECT_FALSE(j.inspetor->isVisible());
    // the other row keeps its own
    j.linhas.last();
    EXPECT_EQ(j.linhas.fieldByName(QStringLiteral("Texto")).asString(), QStringLiteral("B - <?>"));
}

}
