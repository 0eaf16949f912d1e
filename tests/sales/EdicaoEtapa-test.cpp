// The stage editor on a real company database: each model link designs its own blob column,
// and "Aplicar" stores it with the stage.
#include "sales/EdicaoEtapa.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Designer.h"
#include "platform/report/Edicao.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "support/ModuloConectado.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace etapa_teste {

// Fixture whose three lists grow together: a designer opened through Desenhar appends one entry to
// titulos, conjuntos and paginasAoAbrir, so index 0 is the sheet's designer and index 1 the
// label's.
class EtapaNoBanco : public ModuloConectado {
protected:
    // Reads the first field of the first row. No row gives an invalid QVariant, so isNull() on the
    // result cannot tell a NULL column from a missing row; a count query settles that.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d(QStringLiteral("leitura"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // An empty result stands for a stored stage; otherwise it is the text the editor gave for not
    // storing it.
    static QString Gravar(TEdicaoEtapa &e)
    {
        QString mensagem;
        e.GravarRegistro(false, mensagem, nullptr, true);
        return mensagem;
    }
    // The operator in the designer: a title with one text, saved into the stage's row.
    ui::ModalRunner Desenhar(const QString &texto)
    {
        // The text is captured by value because the runner is called later, from inside the link's
        // click. It returns Cancel although it saved: the model travels through save(), not
        // through the modal result.
        return [this, texto](QWidget *w) {
            auto *designer = qobject_cast<report::Designer *>(w);
            EXPECT_TRUE(designer);
            if (!designer)
                return int(ui::ModalResult::Cancel);
            titulos << designer->report().fileName();
            // the printout's own datasets and fields
            QStringList nomes = designer->report().datasetNames();
            // Without regard to case "frpCampos" falls between "Componentes" and "Itens"; a
            // case-sensitive sort would put it after "Vendedor" and the expected prefixes would
            // not match.
            nomes.sort(Qt::CaseInsensitive);
            QString campos;
            if (report::ReportDataset *etapas = designer->report().findDataset(QStringLiteral("frpCampos")))
                campos = etapas->fieldNames().join(u',');
            // The bar parts dataset names from field names, so section('|', 1) later compares the
            // fields alone.
            conjuntos << nomes.join(u',') + u'|' + campos;
            paginasAoAbrir << designer->editor().pageNames().size();
            // addBand needs a page name to go on, and a stage without a model opens with none.
            if (designer->editor().pageNames().isEmpty())
                designer->editor().addPage();
            const QString pagina = designer->editor().pageNames().constFirst();
            designer->editor().addBand(pagina, report::BandType::ReportTitle, QStringLiteral("bndTitulo"));
            designer->editor().addMemo(QStringLiteral("bndTitulo"), QRectF(0, 0, 100, 12), texto);
            EXPECT_TRUE(designer->save(false));
            return int(ui::ModalResult::Cancel);
        };
    }
    ui::RecordingPresenter presenter;
    QStringList titulos, conjuntos;
    QList<qsizetype> paginasAoAbrir;
};

TEST_F(EtapaNoBanco, CadaModeloNaSuaColuna)
{
    TEdicaoEtapa e;
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Etapa: Edição"));
    EXPECT_TRUE(e.btnOK->isHidden());
    e.btnIncluirClick();
    e.TabelaEdicao.fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Corte"));
    e.TabelaEdicao.fieldByName(QStringLiteral("Descrição")).setValue(QStringLiteral("Guilhotina da linha 2"));
    {
        // The runner is replaced just for this click; the block's end puts the previous one back
        // before anything else may open a window.
        ui::ScopedModalRunner operador(Desenhar(QStringLiteral("Ficha do corte")));
        e.lblEditarModeloFichaClick();
    }
    // Fatal, since index 0 is read from the lists right after it.
    ASSERT_EQ(titulos.size(), 1);
    EXPECT_EQ(titulos[0], QStringLiteral("Modelo de ficha de produção"));
    EXPECT_EQ(paginasAoAbrir[0], 0) << "a stage without a model opens an empty report";
    EXPECT_TRUE(conjuntos[0].startsWith(QStringLiteral("Componente,Componentes,frpCampos,Itens,Pedido,Produto,Vendedor|"))) << conjuntos[0].toStdString();
    EXPECT_TRUE(conjuntos[0].contains(QStringLiteral(",Etapa,"))) << conjuntos[0].toStdString();
    EXPECT_TRUE(Valor(QStringLiteral("select count(*) from Etapa")).toInt() == 0) << "nothing stored before the apply";
    const QString m = Gravar(e);
    ASSERT_TRUE(m.isEmpty()) << m.toStdString();
    // Kept byte for byte, to compare after the label's model is stored in the neighbouring column.
    const QByteArray ficha = Valor(QStringLiteral("select ModeloFichaInt from Etapa where Nome = 'Corte'")).toByteArray();
    EXPECT_TRUE(ficha.contains("Ficha do corte"));
    EXPECT_TRUE(Valor(QStringLiteral("select ModeloEtiquetaInt from Etapa where Nome = 'Corte'")).isNull());
    EXPECT_EQ(Valor(QStringLiteral("select [Descrição] from Etapa where Nome = 'Corte'")).toString(),
              QStringLiteral("Guilhotina da linha 2"));

    // the label's model, on the stage as it was saved
    {
        // The same editor goes on with the row just stored, so this save is an update and the
        // count of stages at the end must still be 1.
        ui::ScopedModalRunner operador(Desenhar(QStringLiteral("Etiqueta do corte")));
        e.lblEditarModeloEtiquetaClick();
    }
    ASSERT_EQ(titulos.size(), 2);
    EXPECT_EQ(titulos[1], QStringLiteral("Modelo de etiqueta de produção"));
    // the label's data form offers the same, and its count per order and stage
    EXPECT_TRUE(conjuntos[1].startsWith(QStringLiteral("Componente,Componentes,frpCampos,Itens,Pedido,Produto,TotItemEtapa,Vendedor|"))) << conjuntos[1].toStdString();
    EXPECT_EQ(conjuntos[1].section(u'|', 1), conjuntos[0].section(u'|', 1));
    // The row is still being edited here; the label reaches the database with the Gravar that
    // follows.
    EXPECT_NE(e.TabelaEdicao.state(), db::DatasetState::Browse) << "the designer's save leaves the row in edit";
    ASSERT_TRUE(Gravar(e).isEmpty());
    EXPECT_TRUE(Valor(QStringLiteral("select ModeloEtiquetaInt from Etapa where Nome = 'Corte'")).toByteArray().contains("Etiqueta do corte"));
    EXPECT_EQ(Valor(QStringLiteral("select ModeloFichaInt from Etapa where Nome = 'Corte'")).toByteArray(), ficha)
        << "the sheet's model untouched";
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from Etapa")).toInt(), 1);
}

}
