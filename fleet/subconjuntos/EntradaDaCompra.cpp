/*
 * Runs the two-step entry of units from purchase notes: choosing purchase lines, then typing one
 * preview row per unit. A derived window is built by the constructor, adds its preview columns and
 * calls Iniciar, which loads the first list. Generating fills the preview from the chosen lines
 * and moves to the typing step; including groups the typed rows by purchase item and hands each
 * group to the derived class inside one transaction. Recarregar is the way back to the choosing
 * step, used after a change of day, a clearing or a successful inclusion.
 */
#include "fleet/subconjuntos/EntradaDaCompra.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Builds the controls and signals but loads nothing. The virtual methods are not called here,
// since the derived part does not exist yet while this runs.
TEntradaDaCompra::TEntradaDaCompra(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const TTextosDaEntrada &textos,
                                   const QString &consultaDasCompras, const QString &consultaDaPrevia)
    : TJanela(dono, false, std::move(solicitante)), qryPrevia(textos.nomeDaPrevia), textos_(textos)
{
    setObjectName(textos.nome);
    setWindowTitle(textos.titulo);
    if (ModuloDados)
        for (db::Dataset *d : {&qryCompras, &qryPrevia})
            d->setConnection(&ModuloDados->Empresa);
    qryCompras.setLockType(db::LockType::ReadOnly);
    qryCompras.setSql(consultaDasCompras);
    // the preview: rows typed here only, never applied
    qryPrevia.setLockType(db::LockType::BatchOptimistic);
    qryPrevia.setSql(consultaDaPrevia);

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Compras a partir de"), this);
    edtData = new TCampoDeData(this);
    edtData->setObjectName(QStringLiteral("edtData"));
    rotulo->setBuddy(edtData);
    topo->addWidget(rotulo);
    topo->addWidget(edtData);
    topo->addStretch(1);
    raiz->addLayout(topo);
    grdCompras = new ui::DatasetGrid(this);
    grdCompras->setObjectName(QStringLiteral("grdCompras"));
    const QString &u = textos.unidade;
    // The text before the tilde is the group and the text after it the column, so the first five
    // fall under "Nota" and the rest under the unit: with "Pneu", "%1~Número" becomes
    // "Pneu~Número".
    grdCompras->setSelected({QStringLiteral("DATENT\t10\tNota~Data"), QString::fromUtf8("NUMINT\t8\tNota~Nº Interno"),
                             QStringLiteral("CODDOC\t5\tNota~Documento"), QString::fromUtf8("NUMDOC\t8\tNota~Número"),
                             QString::fromUtf8("SERDOC\t4\tNota~Série"), QString::fromUtf8("NUMREF\t8\t%1~Número").arg(u),
                             QString::fromUtf8("IDENT\t30\t%1~Descrição").arg(u), QStringLiteral("Qtde\t8\t%1~Quantidade").arg(u)});
    grdCompras->setDataSource(&dtsCompras);
    raiz->addWidget(grdCompras, 1);
    btnGerar = new QPushButton(textos.gerar, this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
    raiz->addWidget(btnGerar, 0, Qt::AlignLeft);
    grdPrevia = new TGradeEdicao(this);
    grdPrevia->setObjectName(textos.gradeDaPrevia);
    raiz->addWidget(grdPrevia, 1);
    auto *baixo = new QHBoxLayout;
    btnIncluir = new QPushButton(textos.incluir, this);
    btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
    btnLimpar = new QPushButton(QStringLiteral("Limpar"), this);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    baixo->addWidget(btnIncluir);
    baixo->addWidget(btnLimpar);
    baixo->addStretch(1);
    baixo->addWidget(btnFechar);
    raiz->addLayout(baixo);
    resize(760, 560);

    // Handler names are built from the derived window's name, so an error is reported under that
    // window and not under this shared class.
    const QString prefixo = QLatin1Char('T') + textos.nome + QStringLiteral("::");
    connect(edtData, &QDateEdit::dateChanged, this, Protegido(this, prefixo + QStringLiteral("edtDataChange"), [this] { edtDataChange(); }));
    connect(btnGerar, &QPushButton::clicked, this, Protegido(this, prefixo + QStringLiteral("btnGerarClick"), [this] { btnGerarClick(); }));
    connect(btnIncluir, &QPushButton::clicked, this, Protegido(this, prefixo + QStringLiteral("btnIncluirClick"), [this] { btnIncluirClick(); }));
    connect(btnLimpar, &QPushButton::clicked, this, Protegido(this, prefixo + QStringLiteral("btnLimparClick"), [this] { btnLimparClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
}

// Must be called after the derived constructor has defined the preview's columns, because the grid
// is attached to its data here.
void TEntradaDaCompra::Iniciar()
{
    grdPrevia->setDataSource(&dtsPrevia);
    InicializarCustomizacao();
    if (ModuloDados) {
        const QDate hoje = ModuloDados->ObterDataServidor();
        // setDate emits dateChanged only when the date really changes. If the field already shows
        // the server's day the list must be loaded directly; otherwise the signal loads it, and
        // calling Recarregar as well would query twice.
        if (edtData->date() == hoje)
            Recarregar();
        else
            edtData->setDate(hoje);
    }
}

// Switches between the two steps, enabling one half of the window and disabling the other. The
// enabling comes first because a disabled widget cannot take the focus. The date, Limpar and
// Fechar stay available in both steps.
void TEntradaDaCompra::Etapa(bool digitando)
{
    grdCompras->setEnabled(!digitando);
    btnGerar->setEnabled(!digitando);
    grdPrevia->setEnabled(digitando);
    btnIncluir->setEnabled(digitando);
    if (digitando)
        grdPrevia->setFocus();
    else
        grdCompras->setFocus();
}

bool TEntradaDaCompra::Digitando() const
{
    // The button's enabled state is the record of the current step; there is no separate flag, so
    // btnIncluir must be switched through Etapa alone.
    return btnIncluir->isEnabled();
}

// Starts over: the preview is emptied, the purchases are read again for the chosen day and the
// window returns to the choosing step. Rows typed so far are dropped.
void TEntradaDaCompra::Recarregar()
{
    qryPrevia.close();
    qryPrevia.open();
    qryCompras.close();
    // strictly after the chosen day: an entry on that day is not listed
    qryCompras.paramByName(QStringLiteral("DATENT")).setValue(QDateTime(edtData->date(), QTime(23, 59, 59, 999)));
    qryCompras.open();
    grdCompras->clearSelection();
    Etapa(false);
}

void TEntradaDaCompra::edtDataChange()
{
    Recarregar();
}

void TEntradaDaCompra::btnLimparClick()
{
    Recarregar();
}

void TEntradaDaCompra::btnGerarClick()
{
    // The choice is taken before the datasets are touched, because the loop below moves the
    // current purchase row.
    const QList<int> linhas = LinhasEscolhidas();
    if (linhas.isEmpty())
        return;
    TAmpulheta ampulheta;
    qryPrevia.disableControls();
    qryCompras.disableControls();
    // Runs on every exit, exceptions included, so the grids cannot be left frozen by a failure
    // halfway.
    const auto religar = qScopeGuard([this] {
        qryCompras.enableControls();
        qryPrevia.enableControls();
    });
    // Reopening discards an earlier preview, so generating twice does not add the units twice.
    qryPrevia.close();
    qryPrevia.open();
    for (const int linha : linhas) {
        // The chosen rows count from 0 and record numbers from 1, so row 0 is record 1.
        qryCompras.setRecNo(linha + 1);
        const double quantidade = qryCompras.fieldByName(QStringLiteral("Qtde")).asFloat();
        // Only whole units become rows: 3.7 gives 3, while 0.9, zero and negative quantities give
        // none.
        const int unidades = quantidade > 0 ? int(std::trunc(quantidade)) : 0;
        for (int i = 0; i < unidades; ++i) {
            qryPrevia.append();
            qryPrevia.fieldByName(QStringLiteral("NUMREF")).setValue(qryCompras.fieldByName(QStringLiteral("NUMREF")).value());
            qryPrevia.fieldByName(QStringLiteral("LocalDeEstoque")).setValue(qryCompras.fieldByName(QStringLiteral("LOCAL")).value());
            // Keeps the link to the purchase line; btnIncluirClick groups the typed rows by this
            // value.
            qryPrevia.fieldByName(QStringLiteral("ID_DOCPAGIT")).setValue(qryCompras.fieldByName(QStringLiteral("ID_ITEM")).value());
            qryPrevia.post();
        }
    }
    qryPrevia.first();
    // If no chosen line yields a whole unit the preview is empty and the window stays in the
    // choosing step.
    Etapa(!qryPrevia.isEmpty());
}

void TEntradaDaCompra::btnIncluirClick()
{
    if (!qryPrevia.isActive() || qryPrevia.isEmpty())
        return;
    TAmpulheta ampulheta;
    GravarEdicaoGrade(*grdPrevia);
    // the rows by the purchase item they came from
    QList<int> itens;
    // Typed values by item, one inner list per unit, in the order of CamposDaLinha. IncluirItem
    // relies on that order to know which value is which.
    QHash<int, QList<QStringList>> linhas;
    QHash<int, std::pair<QVariant, QVariant>> origem;
    const QStringList campos = CamposDaLinha();
    // Reading the rows moves the cursor, so the operator's place is kept. If the inclusion is
    // refused, the preview is still on the row where they were.
    const db::Bookmark volta = qryPrevia.bookmark();
    qryPrevia.disableControls();
    const auto religar = qScopeGuard([this] { qryPrevia.enableControls(); });
    for (qryPrevia.first(); !qryPrevia.eof(); qryPrevia.next()) {
        const int item = qryPrevia.fieldByName(QStringLiteral("ID_DOCPAGIT")).asInteger();
        // Product and stock place are taken from the item's first row and apply to all its units:
        // three rows of item 40 make one call with three lists.
        if (!linhas.contains(item)) {
            itens << item;
            origem.insert(item, {qryPrevia.fieldByName(QStringLiteral("NUMREF")).value(), qryPrevia.fieldByName(QStringLiteral("LocalDeEstoque")).value()});
        }
        QStringList valores;
        for (const QString &campo : campos)
            valores << qryPrevia.fieldByName(campo).asString();
        linhas[item] << valores;
    }
    if (qryPrevia.bookmarkValid(volta))
        qryPrevia.gotoBookmark(volta);
    // items held in one order, so two workstations with items in common wait instead of deadlocking
    std::sort(itens.begin(), itens.end());
    db::Connection &c = *qryPrevia.connection();
    {
        // codes repeated across two items are refused as well: the second item's check sees the first's units
        db::TransactionGuard transacao(c);
        // An exception from any item leaves before the commit and before Recarregar, so the
        // preview keeps its rows for another attempt.
        for (const int item : itens)
            IncluirItem(c, item, origem[item].first, origem[item].second, linhas[item]);
        transacao.commit();
    }
    Recarregar();
    // Overrides the focus that Recarregar has just given to the purchase list.
    edtData->setFocus();
}

void TEntradaDaCompra::FormCloseQuery(bool &podeFechar)
{
    // The base decides first, and its refusal stands without a further question. The operator is
    // asked only when preview rows would be lost; "No" is the default button.
    TJanela::FormCloseQuery(podeFechar);
    if (podeFechar && qryPrevia.isActive() && !qryPrevia.isEmpty())
        podeFechar = Perguntar(textos_.abandonar, pbSimNao | pbSegundoBotaoPadrao) == rpSim;
}
