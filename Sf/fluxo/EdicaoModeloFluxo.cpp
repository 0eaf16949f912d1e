/*
 * Builds the window that edits one cash-flow model and, apart from it, splits the text of a line's
 * combination into signed patterns. The constructor sets up two linked tables, the model in
 * TabelaEdicao and its lines in qryItens, binds the controls to their data sources and opens both
 * at the end. The lines follow the model through the master source, so their query takes its
 * number from the record being edited. ItensDaCombinacao needs no window and works on plain text.
 */
#include "Sf/fluxo/EdicaoModeloFluxo.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TEdicaoModeloFluxo::TEdicaoModeloFluxo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoModeloFluxo"));
    setWindowTitle(QString::fromUtf8("Edição modelo de fluxo de caixa agrupável"));
    btnOK->hide();
    if (ModuloDados)
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from ModeloFluxo"), QString::fromUtf8("where [Número]=:CHAVE")});

    auto *campos = new QFormLayout;
    const auto rotulo = [this](const QString &texto, QWidget *amigo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(amigo);
        return l;
    };
    edtNumero = new TDBChave(this);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    edtNumero->setAlignment(Qt::AlignRight);
    edtNumero->DefinirDataSource(&dtsTabelaEdicao);
    edtNumero->SearchField = QString::fromUtf8("Número");
    // the database numbers a new model
    edtNumero->ModoNumeracao = TModoNumeracao::mnAutoInc;
    edtNumero->setMaximumWidth(90);
    campos->addRow(rotulo(QString::fromUtf8("Número"), edtNumero), edtNumero);
    edtDescricao = new TDBEdicao(this, QStringLiteral("edtDescricao"), &dtsTabelaEdicao, QString::fromUtf8("Descrição"));
    campos->addRow(rotulo(QString::fromUtf8("Descrição"), edtDescricao), edtDescricao);
    AreaCliente()->addLayout(campos);

    auto *grupo = new QGroupBox(QString::fromUtf8("Combinações"), this);
    grupo->setObjectName(QStringLiteral("gbxCombinacoes"));
    auto *l = new QVBoxLayout(grupo);
    wwDBGrid1 = new TGradeEdicao(grupo);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    // the lines show in their order; no title sorts them
    wwDBGrid1->setTitleButtons(false);
    wwDBGrid1->setSelected({QStringLiteral("Ordem\t10\tOrdem"), QString::fromUtf8("Título\t21\tTítulo"),
                            QString::fromUtf8("Combinação\t44\tCombinação"), QStringLiteral("Tipo\t10\tTipo"),
                            QStringLiteral("Totalizador\t8\tTotalizador")});
    // Creates a hidden drop-down bound to one field of the lines and stores it in the member
    // passed by reference. The grid is told by setControlType to use these boxes as cell editors
    // and refers to them by object name, so the names given here and there must agree.
    const auto lista = [this, grupo](TwwDBComboBox *&c, const char *nome, const char *campo, const QStringList &itens) {
        c = new TwwDBComboBox(grupo);
        c->setObjectName(QString::fromLatin1(nome));
        c->hide();
        c->DefinirDataSource(&dtsItens);
        c->DefinirDataField(QString::fromUtf8(campo));
        c->DefinirItens(itens);
    };
    lista(cbxTipo, "cbxTipo", "Tipo", {QStringLiteral("Receita"), QStringLiteral("Despesa")});
    lista(cbxTotalizador, "cbxTotalizador", "Totalizador", {QString::fromUtf8("Não"), QStringLiteral("Sim")});
    wwDBGrid1->setControlType({QStringLiteral("Tipo;CustomEdit;cbxTipo;F"), QStringLiteral("Totalizador;CustomEdit;cbxTotalizador;F")});
    wwDBGrid1->setDataSource(&dtsItens);
    l->addWidget(wwDBGrid1);
    AreaCliente()->addWidget(grupo, 1);
    resize(760, 420);

    if (ModuloDados)
        qryItens.setConnection(&ModuloDados->Empresa);
    qryItens.setTag(0);
    // Batch locking holds the edits of the lines back until they are applied together, which fits
    // a model that is saved as one with its lines.
    qryItens.setLockType(db::LockType::BatchOptimistic);
    qryItens.setSql(QString::fromUtf8("select * from ModeloFluxoItens where [Número]=:Número order by Ordem"));
    qryItens.setMasterSource(&dtsTabelaEdicao);
    qryItens.beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    qryItens.afterOpen.set([this](db::Dataset &d) {
        DoAfterOpen(d);
        // the line takes its model's number and the database its ID when the model is saved
        for (const char *nome : {"Número", "ID"})
            if (db::Field *f = d.findField(QString::fromUtf8(nome)))
                f->setRequired(false);
    });
    AdicionarComponente(dtsItens);
    AdicionarComponente(qryItens);

    edtNumero->Loaded();
    edtDescricao->Loaded();
    // The model opens before its lines, because :Número in the lines' query is filled from the
    // master record.
    TabelaEdicao.open();
    qryItens.open();
    Inicializar();
}

TEdicaoModeloFluxo::~TEdicaoModeloFluxo()
{
    // The child controls are deleted here, while dtsItens and qryItens still exist. Left to the
    // base class, they would be destroyed after these members and could still point to a data
    // source that is gone.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

namespace sf {

void AbrirEdicaoModeloFluxo(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoModeloFluxo(ui::mainWindow(), std::move(solicitante)));
}

std::vector<ItemDaCombinacao> ItensDaCombinacao(const QString &combinacao)
{
    std::vector<ItemDaCombinacao> itens;
    for (const QString &item : LerCommaText(combinacao)) {
        // For "+1.%,-1.02%,2.%" the result is {1, "1.%"} and {-1, "1.02%"}; the third item has no
        // sign and is skipped. The empty test comes first because front() needs at least one
        // character.
        if (item.isEmpty() || (item.front() != u'+' && item.front() != u'-'))
            continue;
        itens.push_back({item.front() == u'-' ? -1 : 1, item.mid(1)});
    }
    return itens;
}

} // namespace sf
