/*
 * Carries the shared work of an editor for one unit and its history, leaving columns, wording and
 * duplicate checks to the derived class. A derived editor makes its controls with the helpers,
 * builds the history panel, registers its lists and then calls DefinirModo, which opens
 * everything. The mode chosen there decides whether the history is a detail grid of the unit or
 * stays closed, and in the latter case a first history row is written after the save. Before each
 * save the code is trimmed and checked.
 */
#include "fleet/subconjuntos/EdicaoDeUnidade.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "platform/db/Field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Opens nothing, because the mode isn't known yet. The history starts as a batch dataset with tag
// 0; DefinirModo changes both for "Edição".
TEdicaoDeUnidade::TEdicaoDeUnidade(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nomeDoHistorico, const QString &chave,
                                   int tagDaEdicao)
    : TEdicaoBase(dono, false, std::move(solicitante)), qryHistorico(nomeDoHistorico), chave_(chave), tagDaEdicao_(tagDaEdicao)
{
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        qryHistorico.setConnection(&ModuloDados->Empresa);
    }
    qryHistorico.setLockType(db::LockType::BatchOptimistic);
    qryHistorico.setTag(0);
    DataSetLocalizacao = std::make_unique<db::Dataset>(QStringLiteral("DataSetLocalizacao"));
    DataSetLocalizacao->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        DataSetLocalizacao->setConnection(&ModuloDados->Empresa);
}

TDBEdicao *TEdicaoDeUnidade::Edicao(const char *nome, const char *campo)
{
    return new TDBEdicao(this, QString::fromLatin1(nome), &dtsTabelaEdicao, QString::fromUtf8(campo));
}

// The combo writes the value of the list's `chave` column to `campo`. The list is only attached
// here; it gets its rows when DefinirModo opens it.
TDBEdicaoPesquisa *TEdicaoDeUnidade::Pesquisa(const char *nome, const char *campo, db::Dataset &lista, const char *chave, const QStringList &colunas)
{
    auto *c = new TDBEdicaoPesquisa(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->DefinirDataSource(&dtsTabelaEdicao);
    c->DefinirDataField(QString::fromUtf8(campo));
    c->LookupField = QString::fromUtf8(chave);
    c->Selected = colunas;
    c->CanBeBlank = true;
    c->DefinirLookupTable(&lista);
    return c;
}

// Narrow code field beside a combo that takes the remaining width. The returned layout has no
// parent yet, so the caller must add it to one.
QHBoxLayout *TEdicaoDeUnidade::Par(TDBEdicao *codigo, TDBEdicaoPesquisa *combo)
{
    codigo->setMaximumWidth(100);
    codigo->DefinirLinkCombo(combo);
    auto *l = new QHBoxLayout;
    l->addWidget(codigo);
    l->addWidget(combo, 1);
    return l;
}

// Must run before DefinirModo, which hides pnlHistorico without testing for null.
void TEdicaoDeUnidade::MontarHistorico(const QString &nomeDaGrade, const QStringList &operacoes, const QStringList &colunas, const QStringList &vinculos,
                                       const QStringList &numeros)
{
    pnlHistorico = new QWidget(this);
    pnlHistorico->setObjectName(QStringLiteral("pnlHistorico"));
    auto *h = new QVBoxLayout(pnlHistorico);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QString::fromUtf8("Histórico"), pnlHistorico));
    cbxOperacao = new TwwDBComboBox(pnlHistorico);
    cbxOperacao->setObjectName(QStringLiteral("cbxOperacao"));
    // Hidden because it serves as the grid's cell editor; the control type below refers to it by
    // its object name, so the two must stay equal.
    cbxOperacao->hide();
    cbxOperacao->setEditable(true);
    cbxOperacao->DefinirItens(operacoes);
    cbxOperacao->DefinirDataSource(&dtsHistorico);
    cbxOperacao->DefinirDataField(QString::fromUtf8("Operação"));
    grdHistorico = new TGradeEdicao(pnlHistorico);
    grdHistorico->setObjectName(nomeDaGrade);
    grdHistorico->setSelected(colunas);
    grdHistorico->setControlType({QString::fromUtf8("Operação;CustomEdit;cbxOperacao;F")});
    // The column list arrives with both sets and one is taken out: with PersonalizacaoCliente12
    // the links go and the numbers stay, otherwise the reverse.
    for (const QString &c : PersonalizacaoCliente12() ? vinculos : numeros)
        RemoverCampoSelecionadoGrade(*grdHistorico, c);
    grdHistorico->setDataSource(&dtsHistorico);
    grdHistorico->installEventFilter(this);
    h->addWidget(grdHistorico, 1);
    AreaCliente()->addWidget(pnlHistorico, 1);
    AdicionarComponente(dtsHistorico);
    AdicionarComponente(qryHistorico);
}

// Keeps plain pointers without owning them, so the datasets and combos must live as long as the
// editor.
void TEdicaoDeUnidade::Listas(const QList<db::Dataset *> &listas, const QList<TDBEdicaoPesquisa *> &combos)
{
    listas_ = listas;
    combos_ = combos;
    for (db::Dataset *d : listas)
        AdicionarComponente(*d);
}

// Call it once the controls are built. AjustarModo runs before any dataset opens, so a derived
// class can still alter queries there; AposDefinirModo runs when the record is loaded and
// initialised. Any text other than "Edição" becomes "Manutenção".
void TEdicaoDeUnidade::DefinirModo(const QString &modo)
{
    modo_ = modo == QString::fromUtf8("Edição") ? modo : QString::fromUtf8("Manutenção");
    if (modo_ == QString::fromUtf8("Edição")) {
        // the short window: no history grid, the history no detail of the unit
        pnlHistorico->hide();
        qryHistorico.setTag(tagDaEdicao_);
        qryHistorico.setLockType(db::LockType::Optimistic);
        btnExcluir->hide();
        btnIncluir->move(btnExcluir->pos());
        // Changing the flags hides a window that is already visible, so this belongs before it is
        // shown.
        setWindowFlags((windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) | Qt::MSWindowsFixedSizeDialogHint);
    } else {
        // Ties the history to the current unit; set before either dataset opens.
        qryHistorico.setMasterSource(&dtsTabelaEdicao);
    }
    AjustarModo();
    if (ModuloDados) {
        // Lists open first, since the combos load their rows from them, and the unit's record
        // comes after both.
        for (db::Dataset *d : listas_)
            d->open();
        for (TDBEdicaoPesquisa *c : combos_)
            c->CarregarLista();
    }
    TabelaEdicao.open();
    if (ModuloDados && modo_ != QString::fromUtf8("Edição"))
        qryHistorico.open();
    Inicializar();
    AposDefinirModo();
}

// Does nothing if the unit is already being edited or inserted. A key of 37 puts that unit in
// edit; an empty table, a missing key column or a key of 0 or less starts a new unit instead.
void TEdicaoDeUnidade::grdHistoricoEnter()
{
    if (TabelaEdicao.state() != db::DatasetState::Browse)
        return;
    const db::Field *id = TabelaEdicao.findField(chave_);
    if (TabelaEdicao.isEmpty() || !id || id->asInteger() <= 0)
        TabelaEdicao.append();
    else
        TabelaEdicao.edit();
}

bool TEdicaoDeUnidade::eventFilter(QObject *objeto, QEvent *evento)
{
    // An exception must not escape through Qt's event delivery, so the call runs protected, under
    // a name built from the object name. The event still goes on to the base, and the grid
    // receives its focus.
    if (objeto == grdHistorico && evento->type() == QEvent::FocusIn)
        ExecutarProtegido(this, QLatin1Char('T') + objectName() + QStringLiteral("::grdHistoricoEnter"), [this] { grdHistoricoEnter(); });
    return TEdicaoBase::eventFilter(objeto, evento);
}

// Throws to refuse the save. The unit's own key goes along with the duplicate check, so that
// saving it again under the same code isn't taken for a clash. The trimmed code, " A1 " becoming
// "A1", is written back only after both checks pass.
void TEdicaoDeUnidade::AntesDeGravarRegistro()
{
    // the code keys the unit's running at a date, its lookups and its marks
    const QString campo = CampoDoCodigo();
    const QString codigo = TabelaEdicao.fieldByName(campo).asString().trimmed();
    if (codigo.isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar o código do %1.").arg(NomeDaUnidade()));
    if (ExisteOutro(*TabelaEdicao.connection(), codigo, TabelaEdicao.fieldByName(chave_).value()))
        throw EErro(QString::fromUtf8("Já existe um %1 com o código %2.").arg(NomeDaUnidade(), codigo));
    TabelaEdicao.fieldByName(campo).setValue(codigo);
}

// Waits until after the save because the history row needs the unit's key. A unit that already has
// history gets no second row, so saving again in "Edição" adds nothing.
void TEdicaoDeUnidade::AposGravarRegistro()
{
    if (modo_ != QString::fromUtf8("Edição"))
        return;
    db::Connection &c = *TabelaEdicao.connection();
    const QVariant id = TabelaEdicao.fieldByName(chave_).value();
    if (id.isNull() || TemHistorico(c, id))
        return;
    RegistrarInclusaoManual(c, id);
}
