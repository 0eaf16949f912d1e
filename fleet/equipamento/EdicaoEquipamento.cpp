/*
 * Edits a vehicle or an equipment record together with its rows in EQUIPSM and DimPneuVc, and for
 * a new record also starts the first meter and its first reading. One window class serves both
 * cases: Montar builds either layout from the veiculo_ flag, binding widgets to TabelaEdicao and
 * the detail queries. On a save, AntesDeGravarRegistro checks the prefix, aligns the model and,
 * for an insert, runs the TEdicaoEquipamentoNovo dialog. That dialog posts nothing; it leaves
 * pending rows in the datasets handed to it. AposGravarRegistro then posts the meter before the
 * reading, because the reading stores the meter's number.
 */
#include "fleet/equipamento/EdicaoEquipamento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "fleet/UnidadesDoMedidor.h"
#include "fleet/equipamento/ConfiguracaoDePneus.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// These three arrays run in parallel with the unit combo's index: 1 gives "Hora", code "H" and a
// capacity of 99999.99. An entry added or moved in one has to be added or moved in the others, and
// in the index numbers used by Preparar and edtUnidadedomedidorChange.
const char *const kUnidadesDoNovo[] = {"Km", "Hora", "Dias", "Sem medidor"};
const char *const kCodigosDoNovo[] = {"K", "H", "D", "S"};
// the capacity a meter of each kind starts with
const double kCapacidadesDoNovo[] = {999999.99, 99999.99, 9999999, 0};

// Builds a spin box whose range starts at 0, so a negative amount cannot be entered.
// QDoubleSpinBox rounds what it is given to its decimals, so with the default of 2 a stored
// 1234.567 is shown, and read back, as 1234.57.
QDoubleSpinBox *numeroDoNovo(QWidget *pai, const char *nome, int casas = 2)
{
    auto *e = new QDoubleSpinBox(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setDecimals(casas);
    e->setRange(0, 999999999.99);
    e->setGroupSeparatorShown(true);
    return e;
}

// Where a prefix is kept as the text that names the machine; the other rows of EQUIPSM name it
// as their set.
QStringList usosDoPrefixo(db::Connection *c, const QString &prefixo, const QVariant &veiculo)
{
    // The last entry excludes the vehicle itself, so a machine whose CONJUNTO holds its own prefix
    // does not block its own change. Each query yields a single count in its first column, and
    // onde is the wording shown to the user.
    static const struct {
        const char *sql, *onde;
    } usos[] = {
        {"select count(*) from OSINTERNASM where EQUIPAMENTO = :Prefixo", "ordens de serviço"},
        {"select count(*) from SvPend where Equipamento = :Prefixo", "serviços preditivos"},
        {"select count(*) from SUBCONJSM where EQUIPAMENTO = :Prefixo", "subconjuntos"},
        {"select count(*) from SubconjHis where EQUIPAMENTO = :Prefixo", "histórico de subconjuntos"},
        {"select count(*) from EQUIPSM where CONJUNTO = :Prefixo and Veículo <> :Veiculo", "equipamentos do conjunto"},
    };
    QStringList achados;
    for (const auto &u : usos) {
        db::Dataset d(QStringLiteral("qryUsoDoPrefixo"));
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(c);
        d.setSql(QString::fromUtf8(u.sql));
        d.paramByName(QStringLiteral("Prefixo")).setValue(prefixo);
        // Just the query on EQUIPSM has a :Veiculo parameter. findParam lets the loop pass over
        // its absence in the others.
        if (db::Param *p = d.findParam(QStringLiteral("Veiculo")))
            p->setValue(veiculo);
        d.open();
        if (!d.isEmpty() && d.field(0).value().toInt() > 0)
            achados << QString::fromUtf8(u.onde);
    }
    return achados;
}

// A combo of a list, bound to the field its code edit (when given) shows too.
TDBEdicaoPesquisa *comboDaMaquina(QWidget *pai, const char *nome, db::DataSource *fonte, const QString &campo, db::Dataset &lista,
                                  const char *chave, QStringList colunas, TDBEdicao *codigo = nullptr)
{
    // The list is handed over unopened; abrirListaDaMaquina fills it later. Combo and code edit
    // are bound to the same field of the same source, so typing a code and picking a name change
    // one value. CanBeBlank leaves the field optional here, and rules such as the required prefix
    // are applied when saving.
    auto *c = new TDBEdicaoPesquisa(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->DefinirDataSource(fonte);
    c->DefinirDataField(campo);
    c->LookupField = QString::fromUtf8(chave);
    c->Selected = std::move(colunas);
    c->CanBeBlank = true;
    c->DefinirLookupTable(&lista);
    if (codigo) {
        codigo->setMaximumWidth(90);
        codigo->DefinirLinkCombo(c);
    }
    return c;
}

// Puts a code edit and its combo side by side in one form row. The controls are reparented to the
// row widget, and the TEdicaoVeiculo constructor depends on that: it finds a field's label through
// the field's parent.
QWidget *linhaDaMaquina(QWidget *pai, std::initializer_list<QWidget *> controles)
{
    auto *linha = new QWidget(pai);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : controles) {
        w->setParent(linha);
        // Stretch 1 gives the spare width to the combo, while the code edit beside it keeps its
        // own size.
        h->addWidget(w, qobject_cast<TDBEdicaoPesquisa *>(w) ? 1 : 0);
    }
    return linha;
}

// Runs the list's query again and reloads the combo from it, so rows stored since the last opening
// appear. The combo may be null, since some lists exist in just one of the two windows; the
// dataset is then left untouched.
void abrirListaDaMaquina(db::Dataset &lista, TDBEdicaoPesquisa *combo)
{
    if (!combo)
        return;
    lista.close();
    lista.open();
    combo->CarregarLista();
}

// Returns the dataset when it holds a row left by an earlier confirmation of the dialog, otherwise
// null. The queries passed here select rows whose Id is null, so a count of 1 is taken as a row
// appended by the dialog rather than a stored record. An inactive dataset has nothing to restore.
db::Dataset *linhaPendenteDoNovo(db::Dataset &d)
{
    return d.isActive() && (d.state() == db::DatasetState::Insert || d.recordCount() == 1) ? &d : nullptr;
}

}

// Builds the dialog without data. The meter group and the maintenance panel are separate
// containers so that edtUnidadedomedidorChange can hide both at once for a machine with no meter.
// Preparar has to be called before the dialog is shown.
TEdicaoEquipamentoNovo::TEdicaoEquipamentoNovo(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoEquipamentoNovo"));
    setWindowTitle(QString::fromUtf8("Informações adicionais para inclusão de equipamento"));
    auto *l = new QVBoxLayout(this);
    auto *topo = new QFormLayout;
    edtUnidadedomedidor = new QComboBox(this);
    edtUnidadedomedidor->setObjectName(QStringLiteral("edtUnidadedomedidor"));
    for (const char *u : kUnidadesDoNovo)
        edtUnidadedomedidor->addItem(QString::fromUtf8(u));
    // the unit follows the model
    edtUnidadedomedidor->setEnabled(false);
    topo->addRow(QString::fromUtf8("Unidade de medição"), edtUnidadedomedidor);
    l->addLayout(topo);

    gbxMedidor = new QGroupBox(QStringLiteral("Medidor inicial"), this);
    gbxMedidor->setObjectName(QStringLiteral("gbxMedidor"));
    auto *fm = new QFormLayout(gbxMedidor);
    edtData = new QDateEdit(QDate::currentDate(), gbxMedidor);
    edtData->setObjectName(QStringLiteral("edtData"));
    edtData->setCalendarPopup(true);
    fm->addRow(QStringLiteral("Data:"), edtData);
    edtAcumulado = numeroDoNovo(gbxMedidor, "edtAcumulado");
    fm->addRow(QStringLiteral("Acumulado:"), edtAcumulado);
    edtMarcacao = numeroDoNovo(gbxMedidor, "edtMarcacao");
    fm->addRow(QString::fromUtf8("Marcação:"), edtMarcacao);
    edtCapacidadeMedidor = numeroDoNovo(gbxMedidor, "edtCapacidadeMedidor");
    fm->addRow(QStringLiteral("Capacidade:"), edtCapacidadeMedidor);
    l->addWidget(gbxMedidor);

    pnlManutencao = new QWidget(this);
    pnlManutencao->setObjectName(QStringLiteral("pnlManutencao"));
    auto *pm = new QVBoxLayout(pnlManutencao);
    rbtUltimaManutencao = new QRadioButton(QString::fromUtf8("A última manutenção deste equipamento foi realizada com:"), pnlManutencao);
    rbtUltimaManutencao->setObjectName(QStringLiteral("rbtUltimaManutencao"));
    rbtUltimaManutencao->setChecked(true);
    pm->addWidget(rbtUltimaManutencao);
    auto *fb = new QFormLayout;
    edtAcBase = numeroDoNovo(pnlManutencao, "edtAcBase");
    fb->addRow(QStringLiteral("Acumulado:"), edtAcBase);
    edtSeqBase = new QSpinBox(pnlManutencao);
    edtSeqBase->setObjectName(QStringLiteral("edtSeqBase"));
    edtSeqBase->setRange(0, 999999999);
    fb->addRow(QString::fromUtf8("Sequência:"), edtSeqBase);
    pm->addLayout(fb);
    auto *texto = new QLabel(QString::fromUtf8("Estes valores serão usado como referência para início dos cálculos. A sequência informada deve ser "
                                               "relativa à faixa do modelo, por exemplo uma intervenção de 125h feita após a de 500h deve ser "
                                               "informada como 625h"),
                             pnlManutencao);
    texto->setWordWrap(true);
    pm->addWidget(texto);
    // Both radio buttons have pnlManutencao as parent, which makes Qt treat them as exclusive:
    // checking this one unchecks rbtUltimaManutencao. btnOkClick therefore needs to look at just
    // one of them.
    rbtSemManutencao = new QRadioButton(QString::fromUtf8("Este equipamento nunca sofreu manutenção ou não foi informada"), pnlManutencao);
    rbtSemManutencao->setObjectName(QStringLiteral("rbtSemManutencao"));
    pm->addWidget(rbtSemManutencao);
    pm->addWidget(new QLabel(QString::fromUtf8("Todas as manutenções serão geradas para o acumulado atual"), pnlManutencao));
    l->addWidget(pnlManutencao);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    l->addLayout(botoes);

    // The handlers are connected after the widgets are filled, so adding the units above does not
    // trigger them. The first refresh of capacity and visibility is left to Preparar.
    connect(edtUnidadedomedidor, &QComboBox::currentIndexChanged, this, [this] { edtUnidadedomedidorChange(); });
    connect(edtAcBase, &QDoubleSpinBox::valueChanged, this, [this] { edtAcBaseChange(); });
    // The sequence shares the handler of the accumulated value, and that handler looks at the
    // accumulated value alone.
    connect(edtSeqBase, &QSpinBox::valueChanged, this, [this] { edtAcBaseChange(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
}

// Keeps pointers to the caller's datasets, which must outlive the dialog, and fills the widgets
// from them. The unit is settled first because its handler overwrites the capacity; the values of
// a pending row go in afterwards and win. The vehicle's MODELO must already hold its final value,
// as the unit is derived from it.
void TEdicaoEquipamentoNovo::Preparar(db::Dataset &veiculo, db::Dataset &leitura, db::Dataset &medidor, db::Dataset &equipamento)
{
    veiculo_ = &veiculo;
    leitura_ = &leitura;
    medidor_ = &medidor;
    equipamento_ = &equipamento;

    db::Dataset infoModelo(QStringLiteral("infoModelo"));
    infoModelo.setLockType(db::LockType::ReadOnly);
    infoModelo.setConnection(veiculo.connection());
    infoModelo.setSql(QString::fromUtf8("select Seqüência from MODELOSM where CODIGO=:codigo"));
    infoModelo.paramByName(QStringLiteral("codigo")).setValue(veiculo.fieldByName(QStringLiteral("MODELO")).value());
    infoModelo.open();
    const QString sequencia = infoModelo.isEmpty() ? QString() : infoModelo.field(0).asString();
    // Maps the model's Seqüência text to a combo index. No such model, or an empty text, gives 3
    // (no meter); "Hora" gives 1, "Dias" gives 2, and other text falls back to 0, kilometres.
    int unidade = 0;
    if (sequencia.isEmpty())
        unidade = 3;
    else if (sequencia == QStringLiteral("Hora"))
        unidade = 1;
    else if (sequencia == QStringLiteral("Dias"))
        unidade = 2;
    // setCurrentIndex emits its signal just when the index changes. The combo already stands at 0
    // after its items are added, so a kilometre model would leave the capacity unset if the
    // handler were not called directly here.
    if (edtUnidadedomedidor->currentIndex() == unidade)
        edtUnidadedomedidorChange();
    else
        edtUnidadedomedidor->setCurrentIndex(unidade);

    if (equipamento.isActive() && !equipamento.isEmpty()) {
        // A null AcBase means no base was given, so the widgets keep their defaults. The radio is
        // checked explicitly because a stored base of 0 would not do it through edtAcBaseChange,
        // which reacts to values above 0.
        if (!equipamento.fieldByName(QStringLiteral("AcBase")).isNull()) {
            rbtUltimaManutencao->setChecked(true);
            edtAcBase->setValue(equipamento.fieldByName(QStringLiteral("AcBase")).asFloat());
        }
        if (!equipamento.fieldByName(QStringLiteral("SeqBase")).isNull())
            edtSeqBase->setValue(equipamento.fieldByName(QStringLiteral("SeqBase")).asInteger());
    }
    // a save tried again after a failure finds what was typed
    if (db::Dataset *l = linhaPendenteDoNovo(leitura)) {
        edtAcumulado->setValue(l->fieldByName(QStringLiteral("Acumulado")).asFloat());
        edtMarcacao->setValue(l->fieldByName(QStringLiteral("Medidor")).asFloat());
        if (const QDateTime d = l->fieldByName(QStringLiteral("Data")).value().toDateTime(); d.isValid())
            edtData->setDate(d.date());
    }
    if (db::Dataset *m = linhaPendenteDoNovo(medidor); m && !m->fieldByName(QStringLiteral("CapacidadeMedidor")).isNull())
        edtCapacidadeMedidor->setValue(m->fieldByName(QStringLiteral("CapacidadeMedidor")).asFloat());
}

void TEdicaoEquipamentoNovo::edtUnidadedomedidorChange()
{
    // Indexes 0 to 2 are the units with a meter. Index 3 and -1 (nothing selected) hide the meter
    // and maintenance parts and leave the capacity as it was. A change of unit replaces a capacity
    // typed before it, for example by 9999999 when the unit becomes "Dias".
    const int i = edtUnidadedomedidor->currentIndex();
    const bool comMedidor = i >= 0 && i < 3;
    if (comMedidor)
        edtCapacidadeMedidor->setValue(kCapacidadesDoNovo[i]);
    gbxMedidor->setVisible(comMedidor);
    pnlManutencao->setVisible(comMedidor);
}

void TEdicaoEquipamentoNovo::edtAcBaseChange()
{
    // Entering a base value implies that a maintenance took place, so the matching radio is
    // selected for the user. Returning the value to 0 does not switch the choice back.
    if (edtAcBase->value() > 0)
        rbtUltimaManutencao->setChecked(true);
}

// Makes the dataset writable whatever state it is in: opens it if closed, then appends when empty
// or edits the current row. A dataset already in Insert or Edit is left alone, so a row being
// typed is not replaced by a second one.
static void editar(db::Dataset &d)
{
    if (!d.isActive())
        d.open();
    if (d.state() == db::DatasetState::Browse) {
        if (d.isEmpty())
            d.append();
        else
            d.edit();
    }
}

// Validates the dialog and copies its values into the datasets without posting them. The form's
// save posts them later, so a failure there still leaves the rows for Preparar to read back.
void TEdicaoEquipamentoNovo::btnOkClick()
{
    if (!veiculo_ || !leitura_ || !medidor_ || !equipamento_)
        return;
    // With nothing selected currentIndex is -1; the clamp keeps it inside the arrays and reads it
    // as index 0.
    const int i = std::max(0, edtUnidadedomedidor->currentIndex());
    const QString codigo = QString::fromLatin1(kCodigosDoNovo[i]);
    if (codigo == QStringLiteral("S")) {
        veiculo_->fieldByName(QStringLiteral("UnidadeMedidor")).setValue(codigo);
        // The references are cleared as well, because values from an earlier attempt with a
        // metered model could still be in the row.
        editar(*equipamento_);
        for (const char *c : {"AcBase", "SeqBase", "AcRef"})
            equipamento_->fieldByName(QString::fromLatin1(c)).clear();
        // no reading for a machine without a meter
        if (leitura_->isActive())
            leitura_->cancel();
        // Cancelling takes both rows out of the Insert state. AposGravarRegistro tests that state,
        // so it then posts neither a meter nor a reading.
        if (medidor_->isActive())
            medidor_->cancel();
        done(int(ui::ModalResult::Ok));
        return;
    }
    // The small margin absorbs floating point noise between two values of two decimals: 500.00
    // against 500.00 passes, while 500.01 against 500.00 is refused. The test comes before the
    // first write to the datasets, so a refused confirmation changes nothing in them.
    if (rbtUltimaManutencao->isChecked() && edtAcBase->value() > edtAcumulado->value() + 0.0000004) {
        MensagemErro(QString::fromUtf8("A última manutenção não pode ter sido realizada com um acumulado maior que o atual"));
        return;
    }
    veiculo_->fieldByName(QStringLiteral("UnidadeMedidor")).setValue(codigo);
    if (rbtUltimaManutencao->isChecked()) {
        editar(*equipamento_);
        // AcRef starts equal to AcBase. SeqRef is not touched by the dialog.
        equipamento_->fieldByName(QStringLiteral("AcBase")).setValue(edtAcBase->value());
        equipamento_->fieldByName(QStringLiteral("SeqBase")).setValue(edtSeqBase->value());
        equipamento_->fieldByName(QStringLiteral("AcRef")).setValue(edtAcBase->value());
    }
    // After a failed save the earlier row may still be in Insert. It is then overwritten instead
    // of a second reading being appended; the same holds for the meter below.
    if (leitura_->state() != db::DatasetState::Insert)
        leitura_->append();
    leitura_->fieldByName(QStringLiteral("Acumulado")).setValue(edtAcumulado->value());
    leitura_->fieldByName(QStringLiteral("Medidor")).setValue(edtMarcacao->value());
    // The reading is dated at midnight, since the user enters a date without a time.
    leitura_->fieldByName(QStringLiteral("Data")).setValue(QDateTime(edtData->date(), QTime(0, 0)));
    leitura_->fieldByName(QString::fromUtf8("Operação")).setValue(QString::fromUtf8("Marcação inicial"));
    // Tabela names the table that the reading refers to. Its companion Id_Tabela can be filled
    // only after the meter row has its number, which AposGravarRegistro does.
    leitura_->fieldByName(QStringLiteral("Tabela")).setValue(QStringLiteral("TROCAMARCADOR"));
    if (medidor_->state() != db::DatasetState::Insert)
        medidor_->append();
    // MARCANT stays empty: there was no meter before this one
    medidor_->fieldByName(QStringLiteral("CapacidadeMedidor")).setValue(edtCapacidadeMedidor->value());
    done(int(ui::ModalResult::Ok));
}

// Opens the equipment layout. The manutencao argument decides whether the tab with the maintenance
// references is shown; the fields on it are created and bound either way.
TEdicaoEquipamento::TEdicaoEquipamento(QWidget *dono, bool manutencao, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), manutencao_(manutencao)
{
    setObjectName(QStringLiteral("EdicaoEquipamento"));
    setWindowTitle(QString::fromUtf8("Equipamento: Edição"));
    Montar();
}

// The TComoVeiculo argument serves to select this overload. veiculo_ is set in the initialiser
// list because Montar, called from the body, already branches on it for the layout, the queries
// and the lists.
TEdicaoEquipamento::TEdicaoEquipamento(QWidget *dono, TComoVeiculo, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante)), manutencao_(true), veiculo_(true)
{
    setObjectName(QStringLiteral("EdicaoVeiculo"));
    setWindowTitle(QString::fromUtf8("Veículo: Edição"));
    Montar();
}

// Adds to the vehicle layout the rule that the equipment fields follow the prefix. Montar has
// finished by the time this body runs, so the widgets used here exist and the datasets may already
// be open; hence the direct call at the end.
TEdicaoVeiculo::TEdicaoVeiculo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoEquipamento(dono, TComoVeiculo{}, std::move(solicitante))
{
    // the equipment's model only once a prefix makes the vehicle an equipment
    const auto habilitar = [this] {
        // A prefix made of spaces counts as absent, in line with the trimmed test made when
        // saving.
        const bool prefixo = !edtPrefixo->text().trimmed().isEmpty();
        for (QWidget *w : {static_cast<QWidget *>(edtModeloDoEquipamento), static_cast<QWidget *>(cbxModelo), static_cast<QWidget *>(edtConjunto),
                           static_cast<QWidget *>(cbxConjunto)})
            if (w) {
                // Edits and combos sit inside a row widget made by linhaDaMaquina, and the form
                // layout knows that row rather than the control. The label is therefore looked up
                // through the parent.
                w->setEnabled(prefixo);
                if (auto *f = qobject_cast<QFormLayout *>(tbsManutencao->layout()))
                    if (QWidget *rotulo = f->labelForField(w->parentWidget()))
                        rotulo->setEnabled(prefixo);
            }
    };
    connect(edtPrefixo, &QLineEdit::textChanged, this, habilitar);
    // Typing is not the sole way the prefix changes: moving to another record or a new state of
    // the EQUIPSM row also calls for the test, so it is repeated on those events.
    dtsEQUIPSM.onStateChange.chain([habilitar](db::DataSource &) { habilitar(); });
    TabelaEdicao.afterScroll.chain([habilitar](db::Dataset &) { habilitar(); });
    habilitar();
}

// Builds the whole window, in an order that matters: connections and SQL first, then widgets, then
// dataset events, then the Loaded calls, and the datasets are opened last. Opening TabelaEdicao
// before its handlers were attached would miss the first LembrarLocal and the tyre limits.
void TEdicaoEquipamento::Montar()
{
    // ModuloDados can be null. The window is then still built, but the lists and detail queries
    // stay unopened, and the later blocks repeat this test for that reason.
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        stpBuscaNumeracao.setConnection(&ModuloDados->Empresa);
        for (db::Dataset *d : {&qryEQUIPSM, &qryRegMarcV, &qryTrocaMarcador, &qryDimPneuVc})
            d->setConnection(&ModuloDados->Empresa);
    }
    auto *paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("pgcEquipamento"));
    AreaCliente()->addWidget(paginas, 1);
    auto *principal = new QWidget(paginas);
    principal->setObjectName(QStringLiteral("tbsPrincipal"));
    paginas->addTab(principal, QStringLiteral("&Principal"));
    auto *fp = new QFormLayout(principal);
    edtVeiculo = new TDBChave(principal);
    edtVeiculo->setObjectName(QStringLiteral("edtVeiculo"));
    edtVeiculo->DefinirDataSource(&dtsTabelaEdicao);
    edtVeiculo->SearchField = QString::fromUtf8("Veículo");
    edtVeiculo->ModoNumeracao = TModoNumeracao::mnAutoOpc;
    edtVeiculo->setMaximumWidth(100);
    fp->addRow(QString::fromUtf8("Número"), edtVeiculo);
    // Creates a plain edit bound to one column and adds its labelled row. It does not call Loaded;
    // the caller keeps the returned pointer, in a member or in carregar, so that this happens near
    // the end of Montar.
    auto campo = [](QWidget *pai, QFormLayout *f, db::DataSource *fonte, const char *nome, const char *coluna, const char *rotulo) {
        auto *e = new TDBEdicao(pai, QString::fromLatin1(nome), fonte, QString::fromUtf8(coluna));
        f->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    if (ModuloDados)
        for (db::Dataset *d : {&qryModelo, &qryGrupo, &qryConjunto, &qryAmbiente, &qryLocal, &qryCentroDeCusto, &qryMarca, &qryProprietario}) {
            d->setConnection(&ModuloDados->Empresa);
            d->setLockType(db::LockType::ReadOnly);
        }
    // The equipment window offers active models. The vehicle window lists inactive ones too.
    qryModelo.setSql(veiculo_ ? QStringLiteral("SELECT DESCRICAO,CODIGO FROM MODELOSM ORDER BY DESCRICAO")
                              : QStringLiteral("SELECT DESCRICAO,CODIGO FROM MODELOSM WHERE ATIVO='S' ORDER BY DESCRICAO"));
    qryGrupo.setSql(QStringLiteral("SELECT DESCRICAO,CODIGO FROM GRUPOEQSM ORDER BY DESCRICAO"));
    // A set is itself an equipment, so the list comes from EQUIPSM, limited to rows with a prefix,
    // while the description is taken from the vehicle row that each one belongs to.
    qryConjunto.setSql(QString::fromUtf8("select e.PREFIXO, v.Descrição from EQUIPSM e inner join Veículo v on v.Veículo = e.Veículo "
                                         "where e.PREFIXO is not null order by v.Descrição, e.PREFIXO"));
    qryAmbiente.setSql(QStringLiteral("select distinct Ambiente from EQUIPSM where Ambiente is not null and Ambiente <> '' order by Ambiente"));
    qryLocal.setSql(QStringLiteral("select * from Local order by descloc"));
    qryCentroDeCusto.setSql(QStringLiteral("select * from LCBA9 order by a09_descst"));
    qryMarca.setSql(QStringLiteral("select distinct Marca from Veículo where Marca is not null and Marca <> '' order by Marca"));
    qryProprietario.setSql(QStringLiteral("select Cadastro.Nomecad, Cadastro.Numcad from Cadastro inner join ClassCad on Cadastro.Numcad = ClassCad.Numcad "
                                          "where ClassCad.Classe = 'Transportadora' and coalesce(Cadastro.Inativo, 'N') = 'N' order by Cadastro.Nomecad"));
    const QStringList colunasDeCodigo{QString::fromUtf8("DESCRICAO\t40\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")};
    const QStringList colunasDoConjunto{QString::fromUtf8("Descrição\t40\tDescrição"), QStringLiteral("PREFIXO\t10\tPrefixo")};
    // Gathers the edits that have no member of their own, so that the loop near the end can still
    // reach them for Loaded.
    std::vector<TDBEdicao *> carregar;
    // The group, set and acquisition date parts are lambdas because the two windows place them on
    // different pages: the equipment window on the main page, the vehicle window on the
    // maintenance page. Each window calls each of them once, so the members they assign are set a
    // single time.
    const auto grupoEAmbiente = [&](QWidget *pai, QFormLayout *f) {
        edtGrupo = new TDBEdicao(pai, QStringLiteral("edtGrupo"), &dtsEQUIPSM, QStringLiteral("grupo"));
        cbxGrupo = comboDaMaquina(pai, "cbxGrupo", &dtsEQUIPSM, QStringLiteral("grupo"), qryGrupo, "CODIGO", colunasDeCodigo, edtGrupo);
        f->addRow(QStringLiteral("Grupo"), linhaDaMaquina(pai, {edtGrupo, cbxGrupo}));
        cbxAmbiente = comboDaMaquina(pai, "cbxAmbiente", &dtsEQUIPSM, QStringLiteral("Ambiente"), qryAmbiente, "Ambiente",
                                     {QStringLiteral("Ambiente\t20\tAmbiente")});
        f->addRow(QStringLiteral("Ambiente"), cbxAmbiente);
        edtComplementoEq = campo(pai, f, &dtsEQUIPSM, "edtComplemento", "Complemento", "Complemento");
    };
    const auto conjunto = [&](QWidget *pai, QFormLayout *f, const char *rotulo) {
        edtConjunto = new TDBEdicao(pai, QStringLiteral("edtConjunto"), &dtsEQUIPSM, QStringLiteral("CONJUNTO"));
        // the set is an equipment code, kept in capitals
        connect(edtConjunto, &QLineEdit::textEdited, edtConjunto, [e = edtConjunto](const QString &t) {
            // textEdited fires for the user's typing and not for setText, so replacing the text
            // here does not call the handler again. setText moves the cursor to the end, hence
            // saving and restoring it: typing "b" inside "A1" would otherwise make the cursor
            // jump.
            if (t != t.toUpper()) {
                const int cursor = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(cursor);
            }
        });
        cbxConjunto = comboDaMaquina(pai, "cbxConjunto", &dtsEQUIPSM, QStringLiteral("CONJUNTO"), qryConjunto, "PREFIXO", colunasDoConjunto, edtConjunto);
        f->addRow(QString::fromUtf8(rotulo), linhaDaMaquina(pai, {edtConjunto, cbxConjunto}));
    };
    const auto dataDeAquisicao = [&](QWidget *pai, QFormLayout *f) {
        edtDataDeAquisicao = new TDBDataHora(pai);
        edtDataDeAquisicao->setObjectName(QStringLiteral("edtDataDeAquisicao"));
        edtDataDeAquisicao->DefinirDataSource(&dtsTabelaEdicao);
        edtDataDeAquisicao->DefinirDataField(QString::fromUtf8("DataDeAquisição"));
        edtDataDeAquisicao->DisplayFormat = QStringLiteral("dd/mm/yyyy");
        edtDataDeAquisicao->setMaximumWidth(110);
        f->addRow(QString::fromUtf8("Data de aquisição"), edtDataDeAquisicao);
    };
    if (!veiculo_)
        edtPrefixo = campo(principal, fp, &dtsEQUIPSM, "edtPrefixo", "PREFIXO", "Prefixo");
    edtDescricao = campo(principal, fp, &dtsTabelaEdicao, "edtDescricao", "Descrição", "Descrição");
    if (veiculo_) {
        // the identification, plates and load of a vehicle; the model typed freely
        cbxMarca = comboDaMaquina(principal, "cbxMarca", &dtsTabelaEdicao, QStringLiteral("Marca"), qryMarca, "Marca", {QStringLiteral("Marca\t30\tMarca")});
        fp->addRow(QStringLiteral("Marca"), cbxMarca);
        edtModelo = campo(principal, fp, &dtsTabelaEdicao, "edtModelo", "MODELO", "Modelo");
        for (const auto &[nome, coluna, rotulo] : {std::tuple{"edtAnoFabricacao", "AnoFabricação", "Ano Fab."},
                                                   {"edtAnoModelo", "AnoModelo", "Ano Mod."}, {"edtCor", "Cor", "Cor"},
                                                   {"edtPlaca", "Placa", "Placa - Número:"}, {"edtUFPlaca", "UFPlaca", "Placa - UF:"},
                                                   {"edtCidadePlaca", "CidadePlaca", "Placa - Cidade:"}, {"edttpRodadoMDFe", "tpRodadoMDFe", "Tipo de rodado"},
                                                   {"edtRenavam", "Renavam", "Renavam"}, {"edtChassi", "Chassi", "Chassi (nº de série)"},
                                                   {"edtSituacao", "Situação", "Situação"}})
            carregar.push_back(campo(principal, fp, &dtsTabelaEdicao, nome, coluna, rotulo));
        edtProprietario = new TDBEdicao(principal, QStringLiteral("edtProprietario"), &dtsTabelaEdicao, QString::fromUtf8("Proprietário"));
        cbxProprietario = comboDaMaquina(principal, "cbxProprietario", &dtsTabelaEdicao, QString::fromUtf8("Proprietário"), qryProprietario, "Numcad",
                                         {QStringLiteral("Nomecad\t40\tNome"), QString::fromUtf8("Numcad\t8\tNúmero")}, edtProprietario);
        fp->addRow(QString::fromUtf8("Proprietário"), linhaDaMaquina(principal, {edtProprietario, cbxProprietario}));
        for (const auto &[nome, coluna, rotulo] : {std::tuple{"edttpVeic", "tpVeic", "Tipo de veículo"}, {"edtCapKg", "CapKg", "Capacidade Kg"},
                                                   {"edtTara", "Tara", "Tara"}, {"edttpCar", "tpCar", "Tipo de carroceria"},
                                                   {"edtCapM3", "CapM3", "Capacidade m3"}})
            carregar.push_back(campo(principal, fp, &dtsTabelaEdicao, nome, coluna, rotulo));
    } else {
        // the equipment picks its model among the active ones
        edtModelo = new TDBEdicao(principal, QStringLiteral("edtModelo"), &dtsTabelaEdicao, QStringLiteral("MODELO"));
        // In this window the model belongs to the vehicle row. AntesDeGravarRegistro copies it to
        // EQUIPSM, so there is no separate edit for the equipment's MODELO.
        cbxModelo = comboDaMaquina(principal, "cbxModelo", &dtsTabelaEdicao, QStringLiteral("MODELO"), qryModelo, "CODIGO", colunasDeCodigo, edtModelo);
        fp->addRow(QStringLiteral("Modelo"), linhaDaMaquina(principal, {edtModelo, cbxModelo}));
        for (const auto &[nome, coluna, rotulo] : {std::tuple{"edtAnoFabricacao", "AnoFabricação", "Ano Fab."}, {"edtAnoModelo", "AnoModelo", "Ano Mod."},
                                                   {"edtChassi", "Chassi", "Nº de série"}})
            carregar.push_back(campo(principal, fp, &dtsTabelaEdicao, nome, coluna, rotulo));
        dataDeAquisicao(principal, fp);
        grupoEAmbiente(principal, fp);
        carregar.push_back(campo(principal, fp, &dtsEQUIPSM, "edtClasse", "Classe", "Classe"));
        conjunto(principal, fp, "Conjunto (Prefixo/Descrição)");
        carregar.push_back(campo(principal, fp, &dtsTabelaEdicao, "edtSituacao", "Situação", "Situação"));
    }
    auto *complemento = new QWidget(paginas);
    complemento->setObjectName(QStringLiteral("tbsComplemento"));
    paginas->addTab(complemento, QStringLiteral("&Complemento"));
    auto *fc = new QFormLayout(complemento);
    // "Localização": the place and the cost centre, each a code with its name, both may be blank
    edtLocal = new TDBEdicao(complemento, QStringLiteral("edtLocal"), &dtsTabelaEdicao, QStringLiteral("Local"));
    cbxLocal = comboDaMaquina(complemento, "cbxLocal", &dtsTabelaEdicao, QStringLiteral("Local"), qryLocal, "LOCAL",
                              {QStringLiteral("DESCLOC\t40\tDescrição"), QStringLiteral("LOCAL\t5\tLocal"), QStringLiteral("FILIAL\t5\tFilial")}, edtLocal);
    fc->addRow(QStringLiteral("Local"), linhaDaMaquina(complemento, {edtLocal, cbxLocal}));
    edtCentroDeCusto = new TDBEdicao(complemento, QStringLiteral("edtCentroDeCusto"), &dtsTabelaEdicao, QStringLiteral("CentroDeCusto"));
    cbxCentroDeCusto = comboDaMaquina(complemento, "cbxCentroDeCusto", &dtsTabelaEdicao, QStringLiteral("CentroDeCusto"), qryCentroDeCusto, "CONTACC",
                                      {QStringLiteral("A09_DESCST\t40\tDescrição"), QStringLiteral("CONTACC\t15\tCentro de custo")}, edtCentroDeCusto);
    auto *linhaCentro = linhaDaMaquina(complemento, {edtCentroDeCusto, cbxCentroDeCusto});
    fc->addRow(QStringLiteral("Centro de custo"), linhaCentro);
    lblCentroDeCusto = fc->labelForField(linhaCentro);
    // without integrated maintenance the machine has no cost centre of its own
    if (ModuloDados && !ManutencaoIntegradaNosComandos()) {
        // The row and its label are separate widgets, so both have to be hidden. The edit and
        // combo remain bound to the field.
        linhaCentro->hide();
        if (lblCentroDeCusto)
            lblCentroDeCusto->hide();
    }
    // fuelling: the tank and the consumption band
    carregar.push_back(campo(complemento, fc, &dtsTabelaEdicao, "edtReservatorioCombustivel", "ReservatórioCombustível",
                             "Abastecimento - Capacidade do tanque (litros)"));
    carregar.push_back(campo(complemento, fc, &dtsTabelaEdicao, "edtConsumoLimiteInferior", "ConsumoLimiteInferior",
                             "Limite de consumo (h ou km/l) - Inferior"));
    carregar.push_back(campo(complemento, fc, &dtsTabelaEdicao, "edtConsumoLimiteSuperior", "ConsumoLimiteSuperior",
                             "Limite de consumo (h ou km/l) - Superior"));
    auto *pneus = new QWidget(paginas);
    pneus->setObjectName(QStringLiteral("tbsPneus"));
    paginas->addTab(pneus, QStringLiteral("Pneus"));
    auto *fpn = new QFormLayout(pneus);
    carregar.push_back(campo(pneus, fpn, &dtsTabelaEdicao, "edtConfiguracao", "Configuração", "Configuração"));
    // the layout's picture, or a word that there is none
    imgConfiguracao = new QLabel(pneus);
    imgConfiguracao->setObjectName(QStringLiteral("imgConfiguracao"));
    imgConfiguracao->hide();
    lblSemConfiguracao = new QLabel(QString::fromUtf8("Nenhuma configuração selecionda"), pneus);
    lblSemConfiguracao->setObjectName(QStringLiteral("pnlConfiguracao"));
    lblSemConfiguracao->setAlignment(Qt::AlignCenter);
    fpn->addRow(imgConfiguracao);
    fpn->addRow(lblSemConfiguracao);
    carregar.push_back(campo(pneus, fpn, &dtsTabelaEdicao, "edtQtdePneus", "QtdePneus", "Quantidade de Pneus:"));
    carregar.push_back(campo(pneus, fpn, &dtsTabelaEdicao, "edtQtdeEstepes", "QtdeEstepes", "Quantidade de Estepes:"));
    // This combo is not placed in the form layout. It stays hidden as the cell editor of the grid
    // below, whose control type string refers to it as cbxDimensao, so the object name and that
    // string have to change together.
    cbxDimensao = new TwwDBComboBox(pneus);
    cbxDimensao->setObjectName(QStringLiteral("cbxDimensao"));
    cbxDimensao->hide();
    cbxDimensao->setEditable(false);
    cbxDimensao->DefinirDataSource(&dtsDimPneuVc);
    cbxDimensao->DefinirDataField(QString::fromUtf8("Dimensão"));
    grdDimPneuVc = new TGradeEdicao(pneus);
    grdDimPneuVc->setObjectName(QStringLiteral("grdDimPneuVc"));
    grdDimPneuVc->setSelected({QString::fromUtf8("Dimensão\t20\tDimensões permitidas")});
    grdDimPneuVc->setControlType({QString::fromUtf8("Dimensão;CustomEdit;cbxDimensao;F")});
    grdDimPneuVc->setDataSource(&dtsDimPneuVc);
    fpn->addRow(grdDimPneuVc);
    tbsManutencao = new QWidget(paginas);
    tbsManutencao->setObjectName(QStringLiteral("tbsManutencao"));
    auto *fmn = new QFormLayout(tbsManutencao);
    if (veiculo_) {
        dataDeAquisicao(tbsManutencao, fmn);
        edtPrefixo = campo(tbsManutencao, fmn, &dtsEQUIPSM, "edtPrefixo", "PREFIXO", "Prefixo do equipamento");
        // The vehicle window has two models: the free text one on the main page, stored in
        // Veículo, and this one, stored in EQUIPSM. AntesDeGravarRegistro makes them equal once a
        // prefix is given.
        edtModeloDoEquipamento = new TDBEdicao(tbsManutencao, QStringLiteral("edtModeloDoEquipamento"), &dtsEQUIPSM, QStringLiteral("MODELO"));
        cbxModelo = comboDaMaquina(tbsManutencao, "cbxModelo", &dtsEQUIPSM, QStringLiteral("MODELO"), qryModelo, "CODIGO", colunasDeCodigo,
                                   edtModeloDoEquipamento);
        fmn->addRow(QStringLiteral("Modelo"), linhaDaMaquina(tbsManutencao, {edtModeloDoEquipamento, cbxModelo}));
        conjunto(tbsManutencao, fmn, "Conjunto agregado");
        grupoEAmbiente(tbsManutencao, fmn);
    }
    edtAcBase = campo(tbsManutencao, fmn, &dtsEQUIPSM, "edtAcBase", "AcBase", "Acumulado:");
    edtSeqBase = campo(tbsManutencao, fmn, &dtsEQUIPSM, "edtSeqBase", "SeqBase", "Sequência:");
    edtAcRef = campo(tbsManutencao, fmn, &dtsEQUIPSM, "edtAcRef", "AcRef", "Acumulado para referência");
    edtSeqRef = campo(tbsManutencao, fmn, &dtsEQUIPSM, "edtSeqRef", "SeqRef", "Sequência para referência");
    // the movement menu's window keeps the references out of sight; the dialog still sets them
    if (manutencao_)
        paginas->addTab(tbsManutencao, QString::fromUtf8(veiculo_ ? "&Manutenção" : "Manutenção"));
    else
        tbsManutencao->setVisible(false);

    qryEQUIPSM.setTag(0);
    qryEQUIPSM.setLockType(db::LockType::BatchOptimistic);
    qryEQUIPSM.setSql(QString::fromUtf8("select * from EQUIPSM where Veículo=:Veículo"));
    qryEQUIPSM.setMasterSource(&dtsTabelaEdicao);
    // The key is copied from the master at posting time and not when the row is started, because a
    // new vehicle may not have its number yet while the detail is being typed. The tyre dimensions
    // below do the same.
    qryEQUIPSM.beforePost.set([this](db::Dataset &d) {
        d.fieldByName(QString::fromUtf8("Veículo")).setValue(TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).value());
    });
    AdicionarComponente(dtsEQUIPSM);
    AdicionarComponente(qryEQUIPSM);
    // the references read as the vehicle's other quantities, with thousands
    qryEQUIPSM.afterOpen.chain([](db::Dataset &d) {
        for (const char *campo : {"AcBase", "AcRef", "SeqRef"})
            if (db::Field *f = d.findField(QString::fromLatin1(campo)); f && f->displayFormat().isEmpty())
                f->setDisplayFormat(QStringLiteral(",#0.00"));
    });
    qryDimPneuVc.setTag(0);
    qryDimPneuVc.setLockType(db::LockType::BatchOptimistic);
    qryDimPneuVc.setSql(QString::fromUtf8("select * from DimPneuVc where Veículo=:Veículo order by Id_DimPneuVc"));
    qryDimPneuVc.setMasterSource(&dtsTabelaEdicao);
    qryDimPneuVc.beforePost.set([this](db::Dataset &d) {
        d.fieldByName(QString::fromUtf8("Veículo")).setValue(TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).value());
    });
    AdicionarComponente(dtsDimPneuVc);
    AdicionarComponente(qryDimPneuVc);
    qryDimensoes.setLockType(db::LockType::ReadOnly);
    qryDimensoes.setSql(QString::fromUtf8("select distinct Dimensão from REF where Dimensão is not null order by Dimensão"));
    // Both queries exist to receive new rows, which is why they ask for a null Id. They are not
    // registered through AdicionarComponente as the two details above are; AposGravarRegistro
    // posts them itself, in the order that their link requires.
    qryRegMarcV.setSql(QStringLiteral("select * from RegMarcV where Id_RegMarcV is null"));
    qryTrocaMarcador.setSql(QStringLiteral("select * from TROCAMARCADOR where Id_TrocaMarcador is null"));
    qryRegMarcV.setTag(9);
    qryTrocaMarcador.setTag(9);

    TabelaEdicao.setSql(QStringList{QString::fromUtf8("select * from Veículo"), QString::fromUtf8("where Veículo=:CHAVE")});
    // Localizar: the equipment with a registered model, or every vehicle with or without one
    DataSetLocalizacao = std::make_unique<db::Dataset>(QStringLiteral("DataSetLocalizacao"));
    DataSetLocalizacao->setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        DataSetLocalizacao->setConnection(&ModuloDados->Empresa);
    // The inner select is wrapped as t so that its aliases, such as Prefixo and [Descrição do
    // modelo], become real column names that a condition on the outer select can use.
    DataSetLocalizacao->setSql(
        veiculo_ ? QString::fromUtf8("select * from(select v.Veículo,e.PREFIXO as Prefixo,v.Descrição,v.MODELO as Modelo,m.DESCRICAO as [Descrição do modelo] "
                                     "from Veículo v left outer join EQUIPSM e on v.Veículo=e.Veículo left outer join MODELOSM m on v.MODELO=m.CODIGO) t")
                 : QString::fromUtf8("select * from(select e.Veículo,e.PREFIXO as Prefixo,v.Descrição,m.CODIGO as Modelo,m.DESCRICAO as [Descrição do modelo] "
                                     "from EQUIPSM e inner join Veículo v on e.Veículo=v.Veículo inner join MODELOSM m on v.MODELO=m.CODIGO) t"));
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { LembrarLocal(); });
    // the row started for a new record is not the one of the record looked for
    const auto largarLinhaNova = [this](db::Dataset &) {
        if (qryEQUIPSM.isActive() && qryEQUIPSM.state() == db::DatasetState::Insert)
            qryEQUIPSM.cancel();
    };
    // AbrirNovoregistro starts an EQUIPSM row along with a new vehicle. Cancelling it before the
    // master moves or closes keeps that row from being attached to another vehicle. A row in Edit
    // is not touched here.
    TabelaEdicao.beforeScroll.chain(largarLinhaNova);
    TabelaEdicao.beforeClose.chain(largarLinhaNova);
    TabelaEdicao.afterOpen.chain([this](db::Dataset &d) {
        LembrarLocal();
        // the layouts go to 33, the tyres and the spares to 32 each
        for (const auto &[coluna, maximo, mensagem] :
             {std::tuple{"Configuração", 33, "A configuração dos pneus vai de 0 a 33"}, {"QtdePneus", 32, "A quantidade de pneus vai de 0 a 32"},
              {"QtdeEstepes", 32, "A quantidade de estepes vai de 0 a 32"}})
            if (db::Field *f = d.findField(QString::fromUtf8(coluna))) {
                // A null passes, and so do both ends of the range: for Configuração 0 and 33 are
                // accepted, 34 and -1 raise the message. The limit and the text are captured by
                // value because the handler outlives this loop.
                f->onValidate.set([maximo, texto = QString::fromUtf8(mensagem)](db::Field &campo) {
                    if (!campo.isNull() && (campo.asInteger() < 0 || campo.asInteger() > maximo))
                        throw EErro(texto);
                });
                f->onChange.set([this](db::Field &) { edtConfPneuChange(); });
            }
        edtConfPneuChange();
    });
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { edtConfPneuChange(); });
    TabelaEdicao.afterPost.chain([this](db::Dataset &) { PropagarLocal(); });
    stpBuscaNumeracao.setProcedureName(QStringLiteral("PrxNumVeiculo;1"));
    resize(520, 420);
    edtPrefixo->Loaded();
    if (edtModeloDoEquipamento)
        edtModeloDoEquipamento->Loaded();
    edtDescricao->Loaded();
    edtModelo->Loaded();
    edtLocal->Loaded();
    for (TDBEdicao *e : carregar)
        e->Loaded();
    // Some of these belong to one layout, such as edtProprietario in the vehicle window, so the
    // pointers are tested before use. The same goes for the combos below.
    for (TDBEdicao *e : {edtGrupo, edtConjunto, edtCentroDeCusto, edtProprietario, edtComplementoEq})
        if (e)
            e->Loaded();
    if (edtDataDeAquisicao)
        edtDataDeAquisicao->Loaded();
    for (TDBEdicaoPesquisa *c : {cbxModelo, cbxGrupo, cbxConjunto, cbxLocal, cbxCentroDeCusto, cbxProprietario, cbxAmbiente, cbxMarca})
        if (c)
            c->Loaded();
    // a new environment is always taken and listed after the save
    cbxAmbiente->OnNotInList.set([this](QObject *, const QString &, bool &aceitar) {
        aceitar = true;
        novoAmbiente_ = true;
    });
    // cbxMarca exists just in the vehicle layout and serves from here on as the sign of it. When
    // the option menu has edited the brands, the callback reloads their list at once instead of
    // waiting for a save.
    if (cbxMarca) {
        menuOpcoes = new TMenuOpcoesDoCampo(this, QStringLiteral("EdicaoVeiculo"), QStringLiteral("TEdicaoVeiculo"));
        menuOpcoes->setObjectName(QStringLiteral("MenuOpcoesDaMarca"));
        menuOpcoes->Tabela = QString::fromUtf8("Veículo");
        menuOpcoes->DepoisDeEditar = [this](TDBEdicaoPesquisa *) { abrirListaDaMaquina(qryMarca, cbxMarca); };
    }
    if (ModuloDados) {
        abrirListaDaMaquina(qryModelo, cbxModelo);
        abrirListaDaMaquina(qryGrupo, cbxGrupo);
        abrirListaDaMaquina(qryConjunto, cbxConjunto);
        abrirListaDaMaquina(qryAmbiente, cbxAmbiente);
        abrirListaDaMaquina(qryLocal, cbxLocal);
        abrirListaDaMaquina(qryCentroDeCusto, cbxCentroDeCusto);
        if (cbxMarca) {
            abrirListaDaMaquina(qryMarca, cbxMarca);
            abrirListaDaMaquina(qryProprietario, cbxProprietario);
            menuOpcoes->Opcoes.Ler();
            menuOpcoes->Ligar({cbxMarca}, [this](TDBEdicaoPesquisa *) { novaMarca_ = true; });
        }
    }
    // The master is opened before the details because their :Veículo parameter comes from it
    // through the master source.
    TabelaEdicao.open();
    if (ModuloDados) {
        qryEQUIPSM.open();
        qryDimPneuVc.open();
        qryDimensoes.setConnection(&ModuloDados->Empresa);
        qryDimensoes.open();
        QStringList dimensoes;
        // The dimensions are copied into the combo as plain text once, when the window is built; a
        // dimension added to REF later does not appear until the window is opened again.
        for (qryDimensoes.first(); !qryDimensoes.eof(); qryDimensoes.next())
            dimensoes << qryDimensoes.field(0).asString();
        cbxDimensao->DefinirItens(dimensoes);
    }
    Inicializar();
    // Nothing has been changed yet, so the apply button starts disabled. This comes after
    // Inicializar so that it has the last word on the button.
    btnAplicar->setEnabled(false);
}

void TEdicaoEquipamento::edtConfPneuChange()
{
    // With no current record the layout counts as 0, and asInteger is not asked of an empty
    // dataset. The loader's result then decides which of the two labels is seen, so the picture
    // and the message are not shown together.
    const int configuracao = TabelaEdicao.isActive() && !TabelaEdicao.isEmpty() ? TabelaEdicao.fieldByName(QString::fromUtf8("Configuração")).asInteger() : 0;
    const bool figura = CarregarImagemConfiguracaoPneu(imgConfiguracao, configuracao);
    imgConfiguracao->setVisible(figura);
    lblSemConfiguracao->setVisible(!figura);
}

void TEdicaoEquipamento::LembrarLocal()
{
    // Keeps the place as it was when the record was loaded, for PropagarLocal to compare with
    // after the post. With no current record it becomes an empty value, so that the place of the
    // previous machine is not carried over.
    localCarregado_ = TabelaEdicao.isActive() && !TabelaEdicao.isEmpty() ? TabelaEdicao.fieldByName(QStringLiteral("Local")).value() : QVariant();
}

void TEdicaoEquipamento::PropagarLocal()
{
    const QVariant local = TabelaEdicao.fieldByName(QStringLiteral("Local")).value();
    // The comparison is made on trimmed text, so "12 " and "12" count as the same place, as do
    // null and blank. In those cases the subassemblies are left as they are.
    if (local.toString().trimmed() == localCarregado_.toString().trimmed())
        return;
    // A vehicle with no equipment row has no prefix by which subassemblies could refer to it.
    if (!qryEQUIPSM.isActive() || qryEQUIPSM.isEmpty())
        return;
    // the subassemblies' stock place follows the machine, in the save's transaction
    db::Dataset updSubconj(QStringLiteral("updSubconj"));
    updSubconj.setConnection(TabelaEdicao.connection());
    updSubconj.setSql(QStringLiteral("update SUBCONJSM set LocalDeEstoque = :Local where EQUIPAMENTO = :Equipamento"));
    updSubconj.paramByName(QStringLiteral("Local")).setValue(local);
    updSubconj.paramByName(QStringLiteral("Equipamento")).setValue(qryEQUIPSM.fieldByName(QStringLiteral("PREFIXO")).value());
    updSubconj.execSQL();
}

// Settles what the save needs, in a fixed order: the prefix first, then one model for both rows,
// then the dialog, which derives the meter's unit from that model. Throwing from here stops the
// save.
void TEdicaoEquipamento::AntesDeGravarRegistro()
{
    if (!qryEQUIPSM.isActive())
        qryEQUIPSM.open();
    // The emptiness test comes first so that PREFIXO is not read from a dataset without a row. A
    // row in Insert is let through, since it can be read even if the dataset still reports itself
    // as empty.
    const auto semPrefixo = [this] {
        return (qryEQUIPSM.isEmpty() && qryEQUIPSM.state() != db::DatasetState::Insert)
            || qryEQUIPSM.fieldByName(QStringLiteral("PREFIXO")).asString().trimmed().isEmpty();
    };
    if (!veiculo_) {
        // the equipment window always writes the maintenance record, and never one without its code
        if (qryEQUIPSM.isEmpty() && qryEQUIPSM.state() != db::DatasetState::Insert)
            qryEQUIPSM.append();
        if (semPrefixo())
            throw EErro(QStringLiteral("Informe o prefixo do equipamento"));
    } else if (semPrefixo() && qryEQUIPSM.state() == db::DatasetState::Edit) {
        // a stored equipment stays one: its row is never kept without its code
        throw EErro(QStringLiteral("Informe o prefixo do equipamento"));
    } else if (!semPrefixo()) {
        // the model is one: the maintenance tab's when given, otherwise the vehicle's
        db::Field &doEquipamento = qryEQUIPSM.fieldByName(QStringLiteral("MODELO"));
        db::Field &doVeiculo = TabelaEdicao.fieldByName(QStringLiteral("MODELO"));
        // A model typed on the maintenance page wins over the vehicle's. With "M2" there and "M1"
        // on the vehicle, the vehicle becomes "M2"; left blank, the vehicle keeps "M1" and the
        // next block copies "M1" to the equipment.
        if (!doEquipamento.asString().trimmed().isEmpty()) {
            if (doVeiculo.asString() != doEquipamento.asString()) {
                if (TabelaEdicao.state() == db::DatasetState::Browse)
                    TabelaEdicao.edit();
                doVeiculo.setValue(doEquipamento.value());
            }
        }
    }
    if (!semPrefixo()) {
        db::Field &doEquipamento = qryEQUIPSM.fieldByName(QStringLiteral("MODELO"));
        const QVariant doVeiculo = TabelaEdicao.fieldByName(QStringLiteral("MODELO")).value();
        // Rows are put in Edit just when the models differ, so a save that changes nothing in
        // EQUIPSM does not mark its row as modified.
        if (doEquipamento.value() != doVeiculo) {
            if (qryEQUIPSM.state() == db::DatasetState::Browse)
                qryEQUIPSM.edit();
            doEquipamento.setValue(doVeiculo);
        }
    }
    if (TabelaEdicao.state() == db::DatasetState::Insert) {
        // The dialog appends to these two, so they must be open beforehand. AposIncluir closes
        // them after an insert, which is why they may have to be opened again here.
        for (db::Dataset *d : {&qryRegMarcV, &qryTrocaMarcador}) {
            if (!d->isActive())
                d->open();
        }
        TEdicaoEquipamentoNovo dialogo(this);
        dialogo.Preparar(TabelaEdicao, qryRegMarcV, qryTrocaMarcador, qryEQUIPSM);
        // A result other than Ok, including closing the dialog with Escape, abandons the save.
        // EAbort is thrown rather than EErro because the user chose to stop and there is no error
        // to report.
        if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
            throw EAbort();
    }
    // a vehicle without a prefix is no equipment: what the dialog started for it is left out
    if (veiculo_ && semPrefixo() && qryEQUIPSM.state() == db::DatasetState::Insert)
        qryEQUIPSM.cancel();
}

// Refuses a change of prefix while other records refer to the old one. The stored value is
// compared instead of the one first loaded. With "TR-01" stored, "TR-02" typed and one order for
// "TR-01", the save stops and the message names "ordens de serviço". Clearing the prefix is
// treated as a change too.
void TEdicaoEquipamento::AntesDeAtualizarDetalhe(db::Dataset &d)
{
    if (&d != &qryEQUIPSM || !d.isActive() || d.isEmpty())
        return;
    // Orders, subassemblies and their history keep the prefix as text: a used one is not
    // renamed. The stored prefix is read here, in the save's transaction, so a use another
    // workstation committed after this record was loaded is seen.
    const QVariant veiculo = TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).value();
    db::Dataset gravado(QStringLiteral("qryPrefixoGravado"));
    gravado.setLockType(db::LockType::ReadOnly);
    gravado.setConnection(TabelaEdicao.connection());
    gravado.setSql(QString::fromUtf8("select PREFIXO from EQUIPSM where Veículo = :Veiculo"));
    gravado.paramByName(QStringLiteral("Veiculo")).setValue(veiculo);
    gravado.open();
    // No stored row means that the equipment is being created, so there is no earlier prefix to
    // protect. A blank stored prefix is handled likewise below and can be filled in freely.
    if (gravado.isEmpty())
        return;
    const QString antigo = gravado.field(0).asString().trimmed();
    const QString novo = d.fieldByName(QStringLiteral("PREFIXO")).asString().trimmed();
    if (antigo.isEmpty() || antigo == novo)
        return;
    if (const QStringList usos = usosDoPrefixo(TabelaEdicao.connection(), antigo, veiculo); !usos.isEmpty())
        throw EErro(QString::fromUtf8("O prefixo %1 não pode ser alterado porque está em uso: %2").arg(antigo, usos.join(QStringLiteral(", "))));
}

// Stores the first meter and its reading once the vehicle itself is written. Both rows must be in
// Insert; this leaves out changes to an existing record and new machines without a meter, whose
// rows btnOkClick cancelled.
void TEdicaoEquipamento::AposGravarRegistro()
{
    if (!qryRegMarcV.isActive() || !qryTrocaMarcador.isActive() || qryRegMarcV.state() != db::DatasetState::Insert ||
        qryTrocaMarcador.state() != db::DatasetState::Insert)
        return;
    // The meter goes first because posting it is what supplies Id_TrocaMarcador. Posted the other
    // way round, the reading would have nothing to put in Id_Tabela.
    qryTrocaMarcador.post();
    const QVariant medidor = qryTrocaMarcador.fieldByName(QStringLiteral("Id_TrocaMarcador")).value();
    // Without the number the reading could not be tied to its meter, so the save fails here
    // instead of storing a loose reading.
    if (medidor.isNull())
        throw EErro(QStringLiteral("O medidor inicial não recebeu o seu número"));
    qryRegMarcV.fieldByName(QStringLiteral("Id_Tabela")).setValue(medidor);
    qryRegMarcV.fieldByName(QString::fromUtf8("Veículo")).setValue(TabelaEdicao.fieldByName(QString::fromUtf8("Veículo")).value());
    qryRegMarcV.post();
}

// The base method runs first so that the master is already on its new record; a detail row started
// earlier would belong to the record being left. The Browse test avoids appending over a row that
// is already being typed.
void TEdicaoEquipamento::AbrirNovoregistro()
{
    TEdicaoBase::AbrirNovoregistro();
    // the maintenance record is typed with the vehicle: its row is there from the start
    if (qryEQUIPSM.isActive() && qryEQUIPSM.isEmpty() && qryEQUIPSM.state() == db::DatasetState::Browse)
        qryEQUIPSM.append();
}

// Answers whether there is something to save, correcting for the EQUIPSM row that
// AbrirNovoregistro starts by itself. Once that row has content, or when it is not in Insert, the
// base class decides.
bool TEdicaoEquipamento::RegistroModificado()
{
    // the row started for a new record changes nothing until something is typed in it
    if (qryEQUIPSM.isActive() && qryEQUIPSM.state() == db::DatasetState::Insert) {
        bool vazia = true;
        // A field counts as blank when null or when its text is empty. The loop ends at the first
        // one with content.
        for (int i = 0; i < qryEQUIPSM.fieldCount() && vazia; ++i)
            vazia = qryEQUIPSM.field(i).isNull() || qryEQUIPSM.field(i).asString().isEmpty();
        if (vazia) {
            // With the equipment row still blank the master's state decides: Edit means a change,
            // and Browse means none.
            if (TabelaEdicao.state() == db::DatasetState::Edit)
                return true;
            if (TabelaEdicao.state() != db::DatasetState::Insert)
                return false;
            // For a new master one field that is not null is enough to pass the question to the
            // base class. A record with nothing in it at all reports no change.
            for (int i = 0; i < TabelaEdicao.fieldCount(); ++i)
                if (!TabelaEdicao.field(i).isNull())
                    return TEdicaoBase::RegistroModificado();
            return false;
        }
    }
    return TEdicaoBase::RegistroModificado();
}

void TEdicaoEquipamento::AposIncluir()
{
    // Closing discards the rows just posted. Left open, each query would still report one record,
    // and linhaPendenteDoNovo would offer this machine's reading and capacity as the starting
    // values of the next one.
    qryRegMarcV.close();
    qryTrocaMarcador.close();
    AtualizarListas();
}

// A change can alter a prefix or a description shown in the set list, so the lists are refreshed
// here too.
void TEdicaoEquipamento::AposAlterar()
{
    AtualizarListas();
}

// The deleted equipment has to leave the set list, which the refresh achieves by running the query
// again.
void TEdicaoEquipamento::AposExcluir()
{
    AtualizarListas();
}

// Brand and environment are read again just when the flags say that a new value was typed, whereas
// the set list is read after each insert, change or deletion. The flags are cleared afterwards, so
// a later save without new values skips those two queries.
void TEdicaoEquipamento::AtualizarListas()
{
    // a brand or an environment typed and saved joins its list; a saved equipment joins the sets
    if (novaMarca_)
        abrirListaDaMaquina(qryMarca, cbxMarca);
    if (novoAmbiente_)
        abrirListaDaMaquina(qryAmbiente, cbxAmbiente);
    novaMarca_ = novoAmbiente_ = false;
    if (ModuloDados)
        abrirListaDaMaquina(qryConjunto, cbxConjunto);
}

// Creates the vehicle window on the main window and hands it to MostrarForm. The requester is
// moved into the form, so the caller's pointer is empty afterwards.
void AbrirEdicaoVeiculo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoVeiculo(ui::mainWindow(), std::move(solicitante)));
}

// Same path for the equipment window; manutencao is passed on and decides whether the maintenance
// tab is shown.
void AbrirEdicaoEquipamento(bool manutencao, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoEquipamento(ui::mainWindow(), manutencao, std::move(solicitante)));
}
