/*
 * Takes the values of one record or of a whole dataset and writes them back once the dataset has
 * been reopened. TSalvarTabela holds one TSalvarCampos per record and moves the cursor;
 * TSalvarCampos reads and writes the fields of whichever record is current. The dataset is kept by
 * pointer from Salvar to Restaurar, so it must outlive the snapshot.
 */
#include "Repositorio/custom/SalvarTabela.h"

#include "Repositorio/core/Log.h"

namespace {

// Destroying the object re-enables the controls, so an early return or an exception cannot leave
// them disabled.
class TControlesDesabilitados {
public:
    explicit TControlesDesabilitados(db::Dataset &d) : d_(d) { d_.disableControls(); }
    ~TControlesDesabilitados() { d_.enableControls(); }
    TControlesDesabilitados(const TControlesDesabilitados &) = delete;
    TControlesDesabilitados &operator=(const TControlesDesabilitados &) = delete;

private:
    db::Dataset &d_;
};

// Null equals only null. The text comparison lets a value match after a reopen changed its type,
// as with the number 5 and the text "5".
bool Iguais(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b || a.toString() == b.toString();
}

}

void TSalvarCampos::Salvar(db::Dataset &dados, bool forcado)
{
    dados_ = &dados;
    valores_.clear();
    estado_ = dados.state();
    if (!forcado && !dados.isEditing())
        return;
    for (int i = 0; i < dados.fieldCount(); ++i) {
        const db::Field &f = dados.field(i);
        if (f.kind() != db::FieldKind::Data)
            continue;
        // Nulls too: a field the operator cleared comes back cleared, not with the stored value.
        valores_.emplace_back(f.fieldName(), f.value());
    }
}

void TSalvarCampos::Restaurar(bool acrescentar)
{
    if (!dados_)
        return;
    db::Dataset &dados = *dados_;
    // The state at saving time wins over the argument: a record saved while being edited is edited
    // again even when appending was asked for.
    if (estado_ == db::DatasetState::Edit)
        dados.edit();
    else if (estado_ == db::DatasetState::Insert || acrescentar)
        dados.append();
    else if (valores_.empty())
        return;
    else
        dados.edit();
    TControlesDesabilitados desabilitados(dados);
    for (const auto &[nome, valor] : valores_) {
        db::Field *f = dados.findField(nome);
        if (!f || f->kind() != db::FieldKind::Data || Iguais(f->value(), valor))
            continue;
        const bool somenteLeitura = f->readOnly();
        f->setReadOnly(false);
        try {
            f->setValue(valor);
        } catch (...) {
            // The field gets its read-only flag back before the error goes on.
            f->setReadOnly(somenteLeitura);
            throw;
        }
        f->setReadOnly(somenteLeitura);
    }
}

void TSalvarTabela::Salvar(db::Dataset &dados, bool somenteRegistroAtual)
{
    dados_ = &dados;
    somenteRegistroAtual_ = somenteRegistroAtual;
    registros_.clear();
    if (somenteRegistroAtual) {
        registros_.push_back(std::make_unique<TSalvarCampos>());
        registros_.back()->Salvar(dados, false);
        return;
    }
    if (!dados.isActive())
        return;
    TControlesDesabilitados desabilitados(dados);
    // A row being typed is posted first (into the cache of a batch dataset), so it is kept too.
    if (dados.isEditing())
        dados.post();
    const db::Bookmark marca = dados.bookmark();
    for (dados.first(); !dados.eof(); dados.next()) {
        registros_.push_back(std::make_unique<TSalvarCampos>());
        registros_.back()->Salvar(dados, true);
    }
    // The bookmark is checked first, since the post or the walk may have left it without a row.
    if (dados.bookmarkValid(marca))
        dados.gotoBookmark(marca);
}

void TSalvarTabela::Restaurar()
{
    if (!dados_)
        return;
    if (somenteRegistroAtual_) {
        if (!registros_.empty())
            registros_.front()->Restaurar(false);
        return;
    }
    db::Dataset &dados = *dados_;
    TControlesDesabilitados desabilitados(dados);
    dados.first();
    for (const auto &registro : registros_) {
        // Past the last row the record is appended. With three saved and two present, the first
        // two are edited and the third is added.
        registro->Restaurar(dados.eof());
        dados.next();
    }
    dados.first();
}
