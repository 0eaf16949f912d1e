/*
 * Keeps a copy of a dataset's field values, record by record, and puts the engine's handlers on
 * the dataset's and fields' events while remembering those found there. A TInfoTab owns one
 * TInfoCmp per field, each with three parallel lists: values as read, base and current, with
 * record n at index n - 1. Rows enter and leave all three lists together, while typed values reach
 * only the current one, so a difference between current and base means an unsaved change. The
 * events are hooked on construction, but MontarCampos must create the fields before any row is
 * added.
 */
#include "Repositorio/custom/InfoTab.h"
#include "platform/db/FieldKinds.h"

#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/RotinasSQL.h"
#include "Repositorio/custom/LibCamposAgregados.h"

namespace {

// A missing field and a blob both give null, so a row always has an entry for every field and blob
// contents are not copied.
QVariant ValorParaLinha(const db::Field *campo)
{
    if (!campo || campo->dataType() == db::FieldType::Blob)
        return {};
    return campo->value();
}

bool MesmoValor(const QVariant &a, const QVariant &b)
{
    // Two nulls are equal whatever their types. A null and a value differ, even when the value is
    // zero.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

}

// ---------------------------------------------------------------------------------------------
// TInfoCmp

TInfoCmp::TInfoCmp(TInfoTab &tabela, db::Field &campo) : tabela_(tabela), nome_(campo.fieldName()), tipoDoCampo_(campo.dataType())
{
    QStringList definicao;
    tabela.Motor().ObterDefinicaoDoCampo(campo, &definicao);
    bool serial = false, chave = false;
    // Without a definition the settings keep their initial values, and the type letter below comes
    // from the dataset's type alone.
    if (!definicao.isEmpty()) {
        Tamanho = InteiroDaDefinicao(definicao, QStringLiteral("Tamanho"));
        Decimais = InteiroDaDefinicao(definicao, QStringLiteral("Decimais"));
        Modo = ValorDaDefinicao(definicao, QStringLiteral("Modo"));
        Item = ValorDaDefinicao(definicao, QStringLiteral("Item"));
        serial = ValorDaDefinicao(definicao, QStringLiteral("Tipo")) == u"S";
        // A serial field counts as a key even when the definition does not mark it as one.
        chave = serial || ValorDaDefinicao(definicao, QStringLiteral("Chave")) == u"S";
        Descricao = ValorDaDefinicao(definicao, QStringLiteral("Descricao"));
        ValoresAssumidos = ValorDaDefinicao(definicao, QStringLiteral("ValoresAssumidos"));
        LookupQuery = ValorDaDefinicao(definicao, QStringLiteral("LookupQuery"));
        LookupQueryAuxiliar = ValorDaDefinicao(definicao, QStringLiteral("LookupQueryAuxiliar"));
    }
    using db::FieldType;
    const FieldType t = campo.dataType();
    if (db::isFloatType(t))
        tipo_ = u'N';
    else if (db::isIntegerType(t))
        tipo_ = serial ? u'S' : chave ? u'A' : u'I';
    else if (t == FieldType::DateTime || t == FieldType::Date || t == FieldType::Time || t == FieldType::TimeStamp)
        tipo_ = u'D';
    else if (t == FieldType::Memo || t == FieldType::WideMemo)
        tipo_ = u'T';
    else if (t == FieldType::Blob)
        tipo_ = u'B';
    else if (t == FieldType::Bytes)
        tipo_ = u'R';
    else
        tipo_ = chave ? u'K' : u'C';
    // A text field whose definition gives no size takes the size of the dataset's field.
    if ((tipo_ == u'K' || tipo_ == u'C') && Tamanho == 0)
        Tamanho = campo.size();
    // Recorded before Ligar() puts the hooks in, so that the hooks can run these first and the
    // TInfoTab destructor can put them back.
    OnChangeAnterior = campo.onChange.handler();
    OnValidateAnterior = campo.onValidate.handler();
    Ligar();
}

TInfoCmp::~TInfoCmp() = default;

// Asks the dataset each time instead of keeping a pointer, because a reopen may make the field
// objects again.
db::Field *TInfoCmp::ObterCampo() const
{
    return &tabela_.DataSet().fieldByName(nome_);
}

bool TInfoCmp::CampoNumerico() const { return db::isFloatType(tipoDoCampo_) || db::isIntegerType(tipoDoCampo_); }
bool TInfoCmp::CampoBlob() const { return tipoDoCampo_ == db::FieldType::Blob; }

void TInfoCmp::AtualizarValor(int registro, const QVariant &valor)
{
    // Records count from 1. Only an existing row can be set: with 3 rows, 1 to 3 are accepted and
    // 4 raises the error, since rows are added by Insert and Update alone.
    const int indice = registro - 1;
    if (indice < 0 || indice >= atuais_.size())
        LevantarErro(QStringLiteral("Lista do campo '") + nome_ + QStringLiteral("' da tabela '") + tabela_.NomeDaTabela() +
                     QStringLiteral("' não foi iniciada corretamente"));
    atuais_[indice] = valor;
}

double TInfoCmp::Totalizar()
{
    // Starts from zero at every call, skipping nulls: 10, null and 5.5 give 15.5. A field that is
    // not numeric totals 0.
    total_ = 0;
    if (CampoNumerico())
        for (const QVariant &v : std::as_const(atuais_))
            if (!v.isNull())
                total_ += v.toDouble();
    return total_;
}

void TInfoCmp::Ligar()
{
    if (!tabela_.DataSetExiste())
        return;
    db::Field *campo = tabela_.DataSet().findField(nome_);
    // Lookup fields are left unhooked: their value comes from another dataset.
    if (!campo || campo->kind() == db::FieldKind::Lookup)
        return;
    TLibCamposAgregados &motor = tabela_.Motor();
    // A field made again by a reopen has lost the handlers it had: nothing of ours is kept.
    const auto atual = campo->onChange.handler();
    // When the hook is already in place nothing changes, so repeated calls do not record it as its
    // own predecessor, which Encadear would refuse. An empty event keeps the predecessor known
    // from before.
    if (atual != motor.GanchoDeCampo(true)) {
        if (atual)
            OnChangeAnterior = atual;
        campo->onChange.set(motor.GanchoDeCampo(true));
    }
    const auto validar = campo->onValidate.handler();
    if (validar != motor.GanchoDeCampo(false)) {
        if (validar)
            OnValidateAnterior = validar;
        campo->onValidate.set(motor.GanchoDeCampo(false));
    }
}

// Leaves both events empty: neither the hook nor the earlier handler runs until Ligar(), which
// still has the latter on record.
void TInfoCmp::Desligar()
{
    if (!tabela_.DataSetExiste())
        return;
    db::Field *campo = tabela_.DataSet().findField(nome_);
    if (!campo || campo->kind() == db::FieldKind::Lookup)
        return;
    campo->onChange.clear();
    campo->onValidate.clear();
}

// All three lists are emptied together, as the row operations count on them having the same
// length.
void TInfoCmp::LimparValores()
{
    lidos_.clear();
    base_.clear();
    atuais_.clear();
}

// ---------------------------------------------------------------------------------------------
// TInfoTab

TInfoTab::TInfoTab(TLibCamposAgregados &motor, bool comCamposAgregados, db::Dataset &dados)
    : motor_(motor), comCamposAgregados_(comCamposAgregados), tabela_(ExtrairTabelaDoSQL(dados.sqlText())), vigia_(&dados)
{
    // The handlers are read before Habilitar() replaces them with the hooks.
    for (int e = 0; e < QuantidadeDeEventos; ++e)
        anteriores_[size_t(e)] = EventoDoDataSet(Evento(e)).handler();
    Habilitar();
}

TInfoTab::~TInfoTab()
{
    if (!DataSetExiste())
        return;
    db::Dataset &dados = DataSet();
    for (int e = 0; e < QuantidadeDeEventos; ++e) {
        auto &evento = EventoDoDataSet(Evento(e));
        // An earlier handler goes back only where the hook is still in place; one that somebody
        // set later stays. The engine must still exist here, as it supplies the hooks for the
        // comparison.
        if (evento.handler() == motor_.GanchoDoDataSet(e))
            evento.set(anteriores_[size_t(e)]);
    }
    for (const auto &[nome, cmp] : campos_) {
        db::Field *campo = dados.findField(cmp->NomeDoCampo());
        if (!campo)
            continue;
        if (campo->onChange.handler() == motor_.GanchoDeCampo(true))
            campo->onChange.set(cmp->OnChangeAnterior);
        if (campo->onValidate.handler() == motor_.GanchoDeCampo(false))
            campo->onValidate.set(cmp->OnValidateAnterior);
    }
}

db::Dataset &TInfoTab::DataSet() const
{
    // The dataset may be destroyed before its descriptor. Code that can run after that must ask
    // DataSetExiste() first, or it gets this error.
    if (!vigia_.dataset())
        LevantarErro();
    return *vigia_.dataset();
}

db::Event<db::Dataset &> &TInfoTab::EventoDoDataSet(Evento e) const
{
    db::Dataset &d = DataSet();
    switch (e) {
    case AfterOpen: return d.afterOpen;
    case AfterInsert: return d.afterInsert;
    case BeforeDelete: return d.beforeDelete;
    case AfterDelete: return d.afterDelete;
    case BeforePost: return d.beforePost;
    case AfterPost: return d.afterPost;
    case BeforeCancel: return d.beforeCancel;
    case AfterCancel: return d.afterCancel;
    }
    LevantarErro();
}

TInfoCmp *TInfoTab::ObterInfoCmpPorIndice(int indice) const
{
    return indice >= 0 && indice < int(campos_.size()) ? campos_[size_t(indice)].second.get() : nullptr;
}

TInfoCmp *TInfoTab::ObterInfoCmp(const QString &identificador) const
{
    for (const auto &[nome, cmp] : campos_)
        if (nome.compare(identificador, Qt::CaseInsensitive) == 0)
            return cmp.get();
    return nullptr;
}

TInfoCmp *TInfoTab::ObterInfoCmpDoCampo(const db::Field &campo) const
{
    // Fields are filed under their valid identifiers, so the field's name goes through the same
    // conversion before the search.
    return ObterInfoCmp(CriarIdentificadorValido(nullptr, campo.fieldName()));
}

int TInfoTab::ObterQuantidadeDeRegistros() const
{
    // The first field speaks for all, since rows are added and removed in every field at once.
    return campos_.empty() ? 0 : campos_.front().second->QuantidadeDeValores();
}

void TInfoTab::VerificarCapacidade(const TInfoCmp *cmp, int indice, std::source_location onde) const
{
    if (!cmp)
        LevantarErro(QString(), onde);
    // An index equal to the size is accepted, as it means appending: with 3 values, record 4
    // (index 3) passes and record 5 raises the error.
    if (indice < 0 || indice > cmp->lidos_.size())
        LevantarErro(QStringLiteral("Inserção acima da capacidade da lista. Tabela=") + tabela_ + QStringLiteral(", Record=") +
                         QString::number(indice) + QStringLiteral(", Count=") + QString::number(cmp->lidos_.size()),
                     onde);
}

// Takes the values from the dataset's current record, which must therefore be the one `registro`
// stands for. Later rows move down: inserting at 2 among 3 rows turns the old 2 and 3 into 3 and
// 4.
void TInfoTab::Insert(int registro)
{
    const int indice = registro - 1;
    db::Dataset &dados = DataSet();
    for (const auto &[nome, cmp] : campos_) {
        VerificarCapacidade(cmp.get(), indice);
        const QVariant valor = ValorParaLinha(dados.findField(cmp->NomeDoCampo()));
        cmp->lidos_.insert(indice, valor);
        cmp->base_.insert(std::min<qsizetype>(indice, cmp->base_.size()), valor);
        cmp->atuais_.insert(std::min<qsizetype>(indice, cmp->atuais_.size()), valor);
    }
}

// Refreshes an existing row or appends the one right after the last. For an existing row only the
// values read change, so base and current values, and with them unsaved changes, are kept.
void TInfoTab::Update(int registro)
{
    const int indice = registro - 1;
    db::Dataset &dados = DataSet();
    for (const auto &[nome, cmp] : campos_) {
        VerificarCapacidade(cmp.get(), indice);
        const QVariant valor = ValorParaLinha(dados.findField(cmp->NomeDoCampo()));
        // Must be worked out before the loop below, which may append and make the row exist.
        const bool existia = indice < cmp->atuais_.size();
        for (QList<QVariant> *lista : {&cmp->lidos_, &cmp->base_, &cmp->atuais_})
            if (lista->size() == indice)
                lista->append(valor);
        if (existia)
            cmp->lidos_[indice] = valor;
    }
}

void TInfoTab::Delete(int registro)
{
    const int indice = registro - 1;
    if (!campos_.empty() && (indice < 0 || indice >= campos_.front().second->atuais_.size()))
        MensagemAdvertencia(QStringLiteral("Tentativa de remover item em 'TInfoTab::Delete' pode significar erro, por exemplo, "
                                           "inclusão de registro da própria tabela, no caso '") +
                            tabela_ + QStringLiteral("', dentro do evento 'AfterOpen'. Favor informar ao suporte da QVR"));
    // A position past the end goes on after the warning, because the loop below skips each list
    // that does not reach it; one before the start cannot be an index at all.
    if (indice < 0)
        return;
    for (const auto &[nome, cmp] : campos_)
        for (QList<QVariant> *lista : {&cmp->lidos_, &cmp->base_, &cmp->atuais_})
            if (indice < lista->size())
                lista->removeAt(indice);
}

int TInfoTab::GetRecNo() const
{
    const db::Dataset &dados = DataSet();
    const int n = dados.recNo();
    // Without a position of its own the record is taken as the one after the last: with 4 records
    // the answer is 5, where Insert appends.
    return n > 0 ? n : dados.recordCount() + 1;
}

// Accepts the current values of every row as unchanged, not just those of the current record.
void TInfoTab::AtualizarValoresBase()
{
    for (const auto &[nome, cmp] : campos_)
        cmp->base_ = cmp->atuais_;
}

bool TInfoTab::FoiModificado() const
{
    for (const auto &[nome, cmp] : campos_)
        for (qsizetype i = 0; i < cmp->atuais_.size(); ++i)
            if (!MesmoValor(cmp->base_.value(i), cmp->atuais_[i]))
                return true;
    return false;
}

void TInfoTab::Habilitar()
{
    // May be called again at any time: an event that already has the hook keeps its recorded
    // predecessor.
    for (int e = 0; e < QuantidadeDeEventos; ++e) {
        auto &evento = EventoDoDataSet(Evento(e));
        const TManipulador gancho = motor_.GanchoDoDataSet(e);
        // A handler the window set while the hooks were off is the one to run first now.
        if (evento.handler() != gancho && evento.handler())
            anteriores_[size_t(e)] = evento.handler();
        evento.set(gancho);
    }
    for (const auto &[nome, cmp] : campos_)
        cmp->Ligar();
}

// Silences the earlier handlers as well as the hooks, since the events are left empty. They stay
// on record for Habilitar().
void TInfoTab::Desabilitar()
{
    for (int e = 0; e < QuantidadeDeEventos; ++e)
        EventoDoDataSet(Evento(e)).clear();
    for (const auto &[nome, cmp] : campos_)
        cmp->Desligar();
}

void TInfoTab::MontarCampos()
{
    // Once built, the descriptors survive a reopen and only their hooks are renewed, so pointers
    // to them remain good.
    if (!campos_.empty()) {
        for (const auto &[nome, cmp] : campos_)
            cmp->Religar();
        return;
    }
    db::Dataset &dados = DataSet();
    for (int i = 0; i < dados.fieldCount(); ++i) {
        db::Field &campo = dados.field(i);
        // Kept in the dataset's field order, which is the order ObterInfoCmpPorIndice numbers them
        // in.
        campos_.emplace_back(CriarIdentificadorValido(nullptr, campo.fieldName()), std::make_unique<TInfoCmp>(*this, campo));
    }
}

// Drops the rows but keeps the field descriptors and their hooks.
void TInfoTab::LimparValores()
{
    for (const auto &[nome, cmp] : campos_)
        cmp->LimparValores();
}
