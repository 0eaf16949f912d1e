// The engine's hooks on the datasets of customised tables: the rows of their descriptors
// follow the records, an insert nothing was typed in is never stored, assumed values and the
// entity's procedures run at their moments, and grid footers show their columns' totals.
#include "Repositorio/custom/InfoTab.h"
#include "Repositorio/custom/LibCamposAgregados.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/report/Format.h"
#include "platform/ui/DatasetGrid.h"

#include <QAbstractItemModel>
#include <source_location>

namespace {

// One for the whole program: a cancel hook never runs inside another.
bool cancelando = false;
// One for the whole program: assumed values never apply inside their own application.
bool aplicandoValoresAssumidos = false;

// The handler the dataset or field had runs first. Finding the hook itself there means the
// handlers were installed twice: running it would call the hook again without end.
void Encadear(const db::Event<db::Dataset &>::Handler &anterior, const db::Event<db::Dataset &>::Handler &gancho,
              db::Dataset &dados, std::source_location onde = std::source_location::current())
{
    // No earlier handler is the common case of a dataset that had none: the hook simply goes on
    // with its own work.
    if (!anterior)
        return;
    // `onde` takes its default where Encadear is called, so the error is raised with the location
    // of the hook that chained, not of this helper.
    if (anterior == gancho)
        LevantarErro(QString(), onde);
    (*anterior)(dados);
}

// The same chaining for the field events OnChange and OnValidate, whose handlers take a field
// instead of a dataset.
void Encadear(const db::Event<db::Field &>::Handler &anterior, const db::Event<db::Field &>::Handler &gancho,
              db::Field &campo, std::source_location onde = std::source_location::current())
{
    if (!anterior)
        return;
    if (anterior == gancho)
        LevantarErro(QString(), onde);
    (*anterior)(campo);
}

// Scroll handlers off and controls disabled while a hook walks the records; put back however
// the walk ends.
class TPercorrendo {
public:
    // Both handlers are read in the initialiser list, before the body clears them. Cleared first,
    // they would be lost and the destructor would put back nothing.
    explicit TPercorrendo(db::Dataset &d) : d_(d), antes_(d.beforeScroll.handler()), depois_(d.afterScroll.handler())
    {
        d_.disableControls();
        d_.beforeScroll.clear();
        d_.afterScroll.clear();
    }
    ~TPercorrendo()
    {
        // The handlers go back before the controls are enabled, so whatever the enabling sets off
        // finds them in place.
        d_.beforeScroll.set(antes_);
        d_.afterScroll.set(depois_);
        d_.enableControls();
    }
    // A copy would restore the handlers and enable the controls a second time for a single
    // disableControls().
    TPercorrendo(const TPercorrendo &) = delete;
    TPercorrendo &operator=(const TPercorrendo &) = delete;

private:
    // Held by reference: the dataset must outlive the walk.
    db::Dataset &d_;
    db::Event<db::Dataset &>::Handler antes_, depois_;
};

// Text made of spaces alone counts as empty, just as null does.
bool Vazio(const db::Field &campo)
{
    return campo.isNull() || campo.asString().trimmed().isEmpty();
}

}

// ---------------------------------------------------------------------------------------------
// The table list

db::Event<db::Dataset &>::Handler TLibCamposAgregados::GanchoDoDataSet(int evento)
{
    // Each event's handler is made once and kept. Encadear, Habilitar and the TInfoTab destructor
    // recognise the hook by comparing handlers, which a new one per call would defeat.
    auto &gancho = ganchosDoDataSet_.at(size_t(evento));
    if (!gancho) {
        using Hook = void (TLibCamposAgregados::*)(db::Dataset &);
        // Indexed by the event number, so the order here must be that of TInfoTab::Evento:
        // position 0 runs DoAfterOpen, position 4 DoBeforePost. A new event needs its entry in the
        // same place in both.
        static constexpr Hook ganchos[] = {&TLibCamposAgregados::DoAfterOpen,   &TLibCamposAgregados::DoAfterInsert,
                                           &TLibCamposAgregados::DoBeforeDelete, &TLibCamposAgregados::DoAfterDelete,
                                           &TLibCamposAgregados::DoBeforePost,   &TLibCamposAgregados::DoAfterPost,
                                           &TLibCamposAgregados::DoBeforeCancel, &TLibCamposAgregados::DoAfterCancel};
        // The QPointer turns null when the engine is destroyed, so a handler still held by a
        // dataset then does nothing instead of calling a dead object.
        QPointer<TLibCamposAgregados> motor(this);
        const Hook h = ganchos[evento];
        gancho = db::Event<db::Dataset &>::make([motor, h](db::Dataset &d) {
            if (motor)
                (motor->*h)(d);
        });
    }
    return gancho;
}

db::Event<db::Field &>::Handler TLibCamposAgregados::GanchoDeCampo(bool aoAlterar)
{
    // Two cached handlers, one for each field event, shared by the fields of every table; the
    // field passed in tells the hook which one fired.
    auto &gancho = aoAlterar ? ganchoAoAlterar_ : ganchoAoValidar_;
    if (!gancho) {
        QPointer<TLibCamposAgregados> motor(this);
        gancho = db::Event<db::Field &>::make([motor, aoAlterar](db::Field &f) {
            if (!motor)
                return;
            if (aoAlterar)
                motor->OnChange(f);
            else
                motor->OnValidate(f);
        });
    }
    return gancho;
}

TInfoTab &TLibCamposAgregados::AcrescentarInfoTab(const QString &tabela, std::unique_ptr<TInfoTab> info)
{
    if (!info)
        LevantarErro();
    auto antes = [](const auto &item, const QString &nome) { return item.first.compare(nome, Qt::CaseInsensitive) < 0; };
    // The list is kept sorted without regard to case, which the binary search in ObterInfoTab
    // relies on. Appending at the end instead would make lookups miss tables.
    auto it = std::lower_bound(tabelas_.begin(), tabelas_.end(), tabela, antes);
    if (it != tabelas_.end() && it->first.compare(tabela, Qt::CaseInsensitive) == 0)
        LevantarErro(QStringLiteral("A tabela '") + tabela + QStringLiteral("' já está entre as tabelas customizadas da janela"));
    // The reference is taken before the pointer is moved. It stays good as the list grows, because
    // the descriptor itself lives on the heap and only its pointer moves.
    TInfoTab &r = *info;
    tabelas_.insert(it, {tabela, std::shared_ptr<TInfoTab>(std::move(info))});
    return r;
}

void TLibCamposAgregados::LimparTabelas()
{
    // Freed last first, so that handlers kept by a later descriptor go back before earlier ones.
    while (!tabelas_.empty())
        tabelas_.pop_back();
}

QStringList TLibCamposAgregados::NomesDasTabelas() const
{
    // The names come out in the sorted order of `tabelas_`, not in the order the tables were
    // added.
    QStringList nomes;
    for (const auto &item : tabelas_)
        nomes << item.first;
    return nomes;
}

// Tries the table's own name by binary search, then its valid identifier by a linear pass, so a
// script may use the identifier form of a name. The real name wins over another table's
// identifier; null when neither matches.
TInfoTab *TLibCamposAgregados::ObterInfoTab(const QString &tabela) const
{
    auto antes = [](const auto &item, const QString &nome) { return item.first.compare(nome, Qt::CaseInsensitive) < 0; };
    auto it = std::lower_bound(tabelas_.begin(), tabelas_.end(), tabela, antes);
    if (it != tabelas_.end() && it->first.compare(tabela, Qt::CaseInsensitive) == 0)
        return it->second.get();
    for (const auto &item : tabelas_)
        if (CriarIdentificadorValido(nullptr, item.first).compare(tabela, Qt::CaseInsensitive) == 0)
            return item.second.get();
    return nullptr;
}

TInfoTab *TLibCamposAgregados::ObterInfoTabDoDataSet(const db::Dataset &dados) const
{
    // The table is worked out from the dataset's SQL at each call, so the descriptor is found by
    // name first and then checked to belong to this very dataset object.
    TInfoTab *info = ObterInfoTab(ExtrairTabelaDoSQL(dados.sqlText()));
    // Another dataset of the same table has rows of its own: not these.
    if (!info || !info->DataSetExiste() || &info->DataSet() != &dados)
        return nullptr;
    return info;
}

// ---------------------------------------------------------------------------------------------
// Hooks

namespace {

// Entry test of the hooks: null for a dataset without a descriptor of its own, and also while
// RessincronizarInfoTab walks the records, so that hooks fired by that walk leave the rows alone.
TInfoTab *Ativo(const TLibCamposAgregados &motor, const db::Dataset &dados)
{
    TInfoTab *info = motor.ObterInfoTabDoDataSet(dados);
    return info && !info->Ressincronizando ? info : nullptr;
}

}

void TLibCamposAgregados::DoAfterOpen(db::Dataset &dados)
{
    TInfoTab *info = Ativo(*this, dados);
    if (!info)
        return;
    Encadear(info->Anterior(TInfoTab::AfterOpen), GanchoDoDataSet(TInfoTab::AfterOpen), dados);
    // The earlier handler has run by now and may have started an insert or an edit. The records
    // are then not walked, which would move off the one being changed: only the fields are
    // prepared.
    if (dados.state() == db::DatasetState::Browse)
        DoAfterOpenInfoTab(dados, *info);
    else
        info->MontarCampos();
}

void TLibCamposAgregados::DoAfterOpenInfoTab(db::Dataset &dados, TInfoTab &info)
{
    AplicarPropriedadesDosCampos(dados);
    // The order matters: old rows go first, because the walk below adds rows from position 1, and
    // the field descriptors must exist before Insert, which fills one value per descriptor.
    info.LimparValores();
    info.MontarCampos();
    // Lookups whose parameters come from the rows just read are read again.
    for (db::Dataset *consulta : dados.children())
        if (consulta->params().count() > 0 && !consulta->isLocal()) {
            consulta->close();
            consulta->open();
        }
    info.LinhaDaInclusao = false;
    if (dados.isActive() && dados.recordCount() > 0) {
        // The walk moves the cursor, so it starts from Browse or not at all.
        if (dados.state() != db::DatasetState::Browse)
            LevantarErro();
        {
            TPercorrendo percorrendo(dados);
            dados.first();
            while (!dados.eof()) {
                // Records are added in reading order: three records go in as rows 1, 2 and 3, each
                // right after the last. Insert refuses a row that would leave a gap.
                info.Insert(info.GetRecNo());
                dados.next();
            }
            dados.first();
        }
    } else if (dados.isActive() && dados.state() == db::DatasetState::Insert) {
        // No records yet, but an insert already open: it gets its row now, and the flag tells the
        // later hooks that the row exists.
        info.Insert(info.GetRecNo());
        info.LinhaDaInclusao = true;
    }
    AtualizarRodapes();
}

void TLibCamposAgregados::RessincronizarInfoTab(TInfoTab &info)
{
    db::Dataset &dados = info.DataSet();
    // Nothing to do when the row count already matches the record count, nor during an insert or
    // edit, where moving the cursor would disturb the change in progress.
    if (dados.state() != db::DatasetState::Browse || dados.recordCount() == info.ObterQuantidadeDeRegistros())
        return;
    {
        TPercorrendo percorrendo(dados);
        const db::Bookmark marca = dados.bookmark();
        // While this is true Ativo() answers null, so the hooks stay out of the walk.
        TValorTemporario ressincronizando(info.Ressincronizando, true, false);
        try {
            dados.first();
            for (int n = 1; !dados.eof(); ++n) {
                // With 5 records and 3 rows, calls 1 to 3 refresh only the values read, and calls
                // 4 and 5 append new rows to all the lists.
                info.Update(n);
                dados.next();
            }
            // Surplus rows go from the end: with 2 records and 4 rows, row 4 is removed and then
            // row 3, so the positions before them do not shift.
            while (info.ObterQuantidadeDeRegistros() > dados.recordCount())
                info.Delete(info.ObterQuantidadeDeRegistros());
        } catch (...) {
            // A failed walk also goes back to the starting record before the error continues
            // upwards.
            if (dados.bookmarkValid(marca))
                dados.gotoBookmark(marca);
            throw;
        }
        // The return happens with the scroll handlers still off, so the window sees no movement.
        // The bookmark is tested first, as its record may be gone.
        if (dados.bookmarkValid(marca))
            dados.gotoBookmark(marca);
    }
    // Outside the block, once handlers and controls are back.
    AtualizarRodapes();
}

void TLibCamposAgregados::DoAfterInsert(db::Dataset &dados)
{
    TInfoTab *info = Ativo(*this, dados);
    if (!info)
        return;
    // The row is made before the earlier handler runs, so values that handler sets have a place to
    // go: OnChange stores them only when LinhaDaInclusao is true.
    info->Insert(info->GetRecNo());
    info->LinhaDaInclusao = true;
    Encadear(info->Anterior(TInfoTab::AfterInsert), GanchoDoDataSet(TInfoTab::AfterInsert), dados);
    {
        bool semJanela = false;
        // Interativo is off while the assumed values go in. Without an edit window the guard works
        // on the local flag instead, so the code below is the same in both cases.
        TValorTemporario pronto(edicao_ ? edicao_->Interativo : semJanela, false);
        // The earlier handler may have left the new record out of editing, for instance by posting
        // it; the values below can only be set in an editing state.
        if (!dados.isEditing())
            dados.edit();
        AplicarValoresAssumidos(*info, 'i');
    }
    // What the insert and the assumed values set is the base: an untouched line is unchanged.
    info->AtualizarValoresBase();
}

void TLibCamposAgregados::DoBeforeDelete(db::Dataset &dados)
{
    TInfoTab *info = Ativo(*this, dados);
    if (!info)
        return;
    Encadear(info->Anterior(TInfoTab::BeforeDelete), GanchoDoDataSet(TInfoTab::BeforeDelete), dados);
    // Noted before the delete, because afterwards the cursor stands on another record and the
    // position is no longer known. Taken after the earlier handler, which may itself have moved.
    info->RegistroPendente = info->GetRecNo();
}

void TLibCamposAgregados::DoAfterDelete(db::Dataset &dados)
{
    TInfoTab *info = Ativo(*this, dados);
    if (!info)
        return;
    Encadear(info->Anterior(TInfoTab::AfterDelete), GanchoDoDataSet(TInfoTab::AfterDelete), dados);
    // The row goes only once the delete has succeeded, so a refused delete leaves the rows as they
    // were.
    if (info->RegistroPendente >= 1)
        info->Delete(info->RegistroPendente);
    // Back to "none", so a later hook does not drop a row by an old position.
    info->RegistroPendente = -1;
    AtualizarRodapes();
}

void TLibCamposAgregados::DoBeforePost(db::Dataset &dados)
{
    TInfoTab *info = Ativo(*this, dados);
    if (!info)
        return;
    // An insert is empty when no current value differs from the base that DoAfterInsert recorded
    // after the assumed values. A line holding nothing but defaults therefore counts as empty.
    if (dados.state() == db::DatasetState::Insert && !info->FoiModificado() && janela_) {
        bool naGrade = false;
        for (ui::DatasetGrid *g : janela_->findChildren<ui::DatasetGrid *>())
            naGrade = naGrade || g->dataset() == &dados;
        // Applies only when a grid of the window shows this dataset; elsewhere an insert with
        // nothing typed goes on to the normal checks.
        if (naGrade) {
            const QString tabela = info->NomeDaTabela();
            // cancel() runs the cancel hooks, which drop the row of the insert. The exception that
            // follows stops the post, whose record no longer exists.
            dados.cancel();
            if (EmModoDeDepuracao())
                throw EErro(QStringLiteral("Tentativa de inclusão de registro na tabela '") + tabela +
                            QStringLiteral("' foi cancelado porque não há campo preenchido"));
            throw EAbort();
        }
    }
    // The window's handler first, then the assumed values, then the validation procedures, which
    // thus see the record as it will be stored. An exception from any of them stops the post.
    Encadear(info->Anterior(TInfoTab::BeforePost), GanchoDoDataSet(TInfoTab::BeforePost), dados);
    AplicarValoresAssumidos(*info, 'p');
    if (ExecutarProcedimentosDaEntidade)
        ExecutarProcedimentosDaEntidade(QStringLiteral("Validação"), nullptr, info->NomeDaTabela());
}

void TLibCamposAgregados::DoAfterPost(db::Dataset &dados)
{
    TInfoTab *info = Ativo(*this, dados);
    if (!info)
        return;
    // The inserted row now belongs to a stored record, so a later cancel must not remove it.
    info->LinhaDaInclusao = false;
    Encadear(info->Anterior(TInfoTab::AfterPost), GanchoDoDataSet(TInfoTab::AfterPost), dados);
    // After the earlier handler, so that what it changed is part of the new base and the record
    // counts as unmodified.
    info->AtualizarValoresBase();
    if (ExecutarProcedimentosDaEntidade)
        ExecutarProcedimentosDaEntidade(QStringLiteral("Propagação"), nullptr, info->NomeDaTabela());
}

void TLibCamposAgregados::DoBeforeCancel(db::Dataset &dados)
{
    TInfoTab *info = Ativo(*this, dados);
    if (!info || cancelando)
        return;
    // A cancel started by the earlier handler comes back through these hooks and leaves at the
    // test above, instead of recursing.
    TValorTemporario guarda(cancelando, true, false);
    Encadear(info->Anterior(TInfoTab::BeforeCancel), GanchoDoDataSet(TInfoTab::BeforeCancel), dados);
    // Only a cancelled insert has a row to remove. A cancelled edit leaves -1, which sends
    // DoAfterCancel to its second branch, where the values are restored.
    info->RegistroPendente = dados.state() == db::DatasetState::Insert ? info->GetRecNo() : -1;
    // An insert whose row was never made (cancelled inside its own AfterInsert chain) has none to drop.
    if (info->RegistroPendente >= 1 && !info->LinhaDaInclusao)
        info->RegistroPendente = -1;
}

void TLibCamposAgregados::DoAfterCancel(db::Dataset &dados)
{
    TInfoTab *info = Ativo(*this, dados);
    if (!info || cancelando)
        return;
    TValorTemporario guarda(cancelando, true, false);
    Encadear(info->Anterior(TInfoTab::AfterCancel), GanchoDoDataSet(TInfoTab::AfterCancel), dados);
    // A cancelled insert loses its row. A cancelled edit keeps it, and the current values are read
    // again from the fields, which hold the old ones once more. The count test skips a position
    // with no row, where AtualizarValor would raise an error.
    if (info->RegistroPendente >= 1) {
        info->Delete(info->RegistroPendente);
    } else if (info->ObterQuantidadeDeCampos() > 0 &&
               info->ObterInfoCmpPorIndice(0)->QuantidadeDeValoresLidos() >= info->GetRecNo()) {
        const int registro = info->GetRecNo();
        for (int i = 0; i < info->ObterQuantidadeDeCampos(); ++i) {
            TInfoCmp *cmp = info->ObterInfoCmpPorIndice(i);
            const db::Field *campo = dados.findField(cmp->NomeDoCampo());
            // Blobs go in as null, as when the row was read, so their contents are not copied.
            cmp->AtualizarValor(registro, campo && campo->dataType() != db::FieldType::Blob ? campo->value() : QVariant());
        }
    }
    info->RegistroPendente = -1;
    info->LinhaDaInclusao = false;
    AtualizarRodapes();
}

void TLibCamposAgregados::OnChange(db::Field &campo)
{
    TInfoTab *info = Ativo(*this, campo.dataset());
    TInfoCmp *cmp = info ? info->ObterInfoCmpDoCampo(campo) : nullptr;
    if (!cmp)
        return;
    // The order is the earlier handler, the stored value, the calculation procedures, the assumed
    // values and the footers. Each step may use what the one before it set, and the footers come
    // last to show the final totals.
    Encadear(cmp->OnChangeAnterior, GanchoDeCampo(true), campo);
    // A value set before the insert has its row (OnNewRecord) goes into it when it is made.
    if (campo.dataset().state() != db::DatasetState::Insert || info->LinhaDaInclusao)
        cmp->AtualizarValor(info->GetRecNo(), campo.value());
    if (ExecutarProcedimentosDaEntidade)
        ExecutarProcedimentosDaEntidade(QStringLiteral("Cálculo"), &campo, info->NomeDaTabela());
    // If a formula's result brings OnChange back here, the nested call returns at once at the
    // `aplicandoValoresAssumidos` test, so formulas cannot chase one another without end.
    AplicarValoresAssumidos(*info, 'v');
    AtualizarRodapes();
}

void TLibCamposAgregados::OnValidate(db::Field &campo)
{
    TInfoTab *info = Ativo(*this, campo.dataset());
    TInfoCmp *cmp = info ? info->ObterInfoCmpDoCampo(campo) : nullptr;
    if (!cmp)
        return;
    Encadear(cmp->OnValidateAnterior, GanchoDeCampo(false), campo);
    db::Dataset &dados = campo.dataset();
    // Starts by closing the quote that each message opens before the field's label, giving for
    // example: campo 'Cidade' da tabela 'Cliente'.
    const QString local = QStringLiteral("' da tabela '") + info->NomeDaTabela() + u'\'';
    if (db::Dataset *consulta = ObterLookupQuery(campo, QString(), QString())) {
        if (Vazio(campo)) {
            // An empty lookup field is refused only when its list of assumed values begins with a
            // real value: "A,B" demands a choice, ",A,B" allows blank through its empty first
            // item, and no list at all also allows it.
            const QString valores = cmp->ValoresAssumidos.trimmed();
            if (!valores.isEmpty() && !valores.startsWith(u','))
                throw EErro(QStringLiteral("Você deve selecionar um valor para o campo '") + campo.displayLabel() + local);
        } else {
            // The lookup may depend on other fields through its parameters; when one of those
            // changed, its present rows no longer say what is valid.
            if (VerificarSeValorOrigemDeParametroAlteradoLookupQuery(*consulta) || !consulta->isActive()) {
                consulta->close();
                consulta->open();
            }
            bool achou = false;
            if (consulta->fieldCount() > 0) {
                // The value is looked for in the last column of the lookup. The reference follows
                // the cursor, so one field object serves the whole loop.
                const db::Field &ultimo = consulta->field(consulta->fieldCount() - 1);
                const QString valor = campo.asString().trimmed();
                // A linear search without regard to case or outer spaces: "sp " matches "SP". It
                // moves the lookup's cursor, and a lookup without columns or rows finds nothing,
                // so the value is refused.
                for (consulta->first(); !consulta->eof() && !achou; consulta->next())
                    achou = ultimo.asString().trimmed().compare(valor, Qt::CaseInsensitive) == 0;
            }
            if (!achou)
                throw EErro(QStringLiteral("Valor informado no campo '") + campo.displayLabel() + local + QStringLiteral(" é inválido"));
        }
    } else if (edicao_) {
        // A field without a lookup is checked by the edit control bound to the same dataset and
        // field. The first such control decides; without one, nothing more is checked here.
        for (TDBEdicao *edicao : edicao_->findChildren<TDBEdicao *>()) {
            if (edicao->DataSource() && edicao->DataSource()->dataset() == &dados && edicao->DataField() == campo.fieldName()) {
                edicao->VerificarDado(campo);
                break;
            }
        }
    }
    // Disabled controls report no change: the window is told of this one.
    if (edicao_ && dados.controlsDisabled())
        if (db::DataSource *fonte = edicao_->ObterDataSourceDoDataSet(dados))
            edicao_->DoOnDataChange(*fonte, &campo);
}

bool TLibCamposAgregados::CancelarInclusaoVazia(db::Dataset &dados)
{
    // Unlike the hooks, this asks for the descriptor even during a resync. It answers true only
    // when an insert was really cancelled, so a caller can tell whether the record is still there.
    TInfoTab *info = ObterInfoTabDoDataSet(dados);
    if (!info || dados.state() != db::DatasetState::Insert || info->FoiModificado())
        return false;
    dados.cancel();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Footers

void TLibCamposAgregados::AtualizarRodapes()
{
    if (!janela_)
        return;
    for (ui::DatasetGrid *grade : janela_->findChildren<ui::DatasetGrid *>()) {
        // The footers are redrawn through each grid's own handler. Grids without one, or on a
        // closed dataset, are passed over.
        ui::WidgetEvents *e = ui::existingEvents(grade);
        if (e && e->onUpdateFooter && grade->dataset() && grade->dataset()->isActive())
            e->onUpdateFooter(grade);
    }
}

void TLibCamposAgregados::AtualizarRodapeDaGrade(QWidget *grade)
{
    auto *g = qobject_cast<ui::DatasetGrid *>(grade);
    db::Dataset *dados = g ? g->dataset() : nullptr;
    TInfoTab *info = dados ? ObterInfoTabDoDataSet(*dados) : nullptr;
    if (!info)
        return;
    for (int coluna = 0; coluna < g->model()->columnCount(); ++coluna) {
        db::Field *campo = g->fieldAtColumn(coluna);
        // Totals are asked for by grid and field together, as in "grdItens.Valor", so the same
        // field may have a total in one grid and none in another.
        if (!campo || !ColunasTotalizadas.contains(g->objectName() + u'.' + campo->fieldName(), Qt::CaseInsensitive))
            continue;
        TInfoCmp *cmp = info->ObterInfoCmpDoCampo(*campo);
        if (!cmp)
            continue;
        // Summed from the rows kept by the descriptor, so the cursor does not move and values
        // typed but not yet posted count too. With Decimais at 2 the format is "%.2n".
        const double total = cmp->Totalizar();
        g->setFooterText(coluna, report::formatNumberSpec(total, QStringLiteral("%.") + QString::number(cmp->Decimais) + u'n'));
    }
}

// ---------------------------------------------------------------------------------------------
// Titles, masks and assumed values

void TLibCamposAgregados::AplicarPropriedadesDosCampos(db::Dataset &dados)
{
    // Without the data module there is no connection to read the definitions from, and the fields
    // keep their own labels and formats.
    if (!ModuloDados)
        return;
    db::Dataset q(QStringLiteral("qryCampoAgrDeTLibCamposAgregadosDoAfterOpen"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(QStringLiteral("select * from CampoAgr where Tabela = :tabela"));
    q.paramByName(QStringLiteral("tabela")).setValue(ExtrairTabelaDoSQL(dados.sqlText()));
    q.open();
    for (; !q.eof(); q.next()) {
        // A definition may name a field that this query does not select; it is passed over.
        db::Field *campo = dados.findField(q.fieldByName(QStringLiteral("Nome")).asString().trimmed());
        if (!campo)
            continue;
        // A null title keeps the label the field already has, while an empty one replaces it.
        if (!q.fieldByName(QStringLiteral("Titulo")).isNull())
            campo->setDisplayLabel(q.fieldByName(QStringLiteral("Titulo")).asString());
        const QString mascara = ObterMascaraDoCampo(q.fieldByName(QStringLiteral("Máscara")).asString().trimmed());
        using db::FieldType;
        const FieldType t = campo->dataType();
        if (campo->isStringType()) {
            // Text fields keep their mask when the definition has none. Dates and numbers below
            // get the format in any case, so an empty one clears theirs.
            if (!mascara.trimmed().isEmpty())
                campo->setEditMask(mascara + QStringLiteral(";0;_"));
        } else if (t == FieldType::DateTime || t == FieldType::Date || t == FieldType::Time || t == FieldType::TimeStamp) {
            campo->setDisplayFormat(mascara);
        } else if (campo->isNumericType()) {
            campo->setDisplayFormat(mascara);
            campo->setEditFormat(mascara);
        }
    }
}

// `modo` is the moment: 'i' after an insert, 'v' after a change, 'p' before a post. A definition
// is either plain text, used at 'i', or one formula whose prefix says when it runs.
void TLibCamposAgregados::AplicarValoresAssumidos(TInfoTab &info, char modo)
{
    if (aplicandoValoresAssumidos)
        return;
    TValorTemporario aplicando(aplicandoValoresAssumidos, true, false);
    db::Dataset &dados = info.DataSet();
    for (int i = 0; i < info.ObterQuantidadeDeCampos(); ++i) {
        TInfoCmp *cmp = info.ObterInfoCmpPorIndice(i);
        const QString texto = cmp->ValoresAssumidos;
        // A text starting with "*" gives no assumed value.
        if (texto.isEmpty() || texto.startsWith(u'*'))
            continue;
        const QStringList valores = LerCommaText(texto);
        if (valores.isEmpty())
            continue;
        const QString primeiro = valores.first();
        const QString prefixo = primeiro.left(2).toLower();
        db::Field *campo = dados.findField(cmp->NomeDoCampo());
        if (!campo)
            continue;
        // Only a single item can be a formula. In a list of several, the first is taken as plain
        // text even if it begins with one of these prefixes.
        if (valores.size() == 1 && (prefixo == u"i:" || prefixo == u"v:" || prefixo == u"p:")) {
            // "i:" runs at the insert, and "v:" after a change but only while the field is null,
            // so it does not overwrite what was typed. "p:" runs after each change and again
            // before the post, replacing the value every time.
            const bool aplica = (prefixo == u"i:" && modo == 'i') || (prefixo == u"v:" && modo == 'v' && campo->isNull())
                                || (prefixo == u"p:" && (modo == 'v' || modo == 'p'));
            if (!aplica)
                continue;
            // A host of its own for each formula, under the interpreter's limits.
            QVariant valor;
            {
                TCompiladorPascal host(this);
                try {
                    // The two-letter prefix is cut off: "v:Qtd*2" is evaluated as "Qtd*2".
                    valor = host.AvaliarExpressao(primeiro.mid(2));
                } catch (const EErro &e) {
                    // The error is raised again with the field and table, since the formula's own
                    // message does not say where it is defined. Exceptions of other types pass
                    // through as they are.
                    throw EErro(QStringLiteral("Erro na fórmula do valor assumido do campo '") + cmp->NomeDoCampo() +
                                QStringLiteral("' da tabela '") + info.NomeDaTabela() + QStringLiteral("': ") + e.Mensagem());
                }
            }
            campo->setValue(valor);
        } else if (modo == 'i' && !primeiro.isEmpty()) {
            // On insert the first item replaces even a value that the earlier AfterInsert handler
            // gave. An empty first item, as in ",A,B", sets nothing and leaves the field to the
            // user.
            campo->setAsString(primeiro);
        }
    }
}
