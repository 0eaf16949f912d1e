/*
 * Splits one save between two connections, so Separar has to run before the row is posted and
 * Gravar after it, with the result of the post. They share pendentes_: Separar empties it and
 * fills it with column names and values, Gravar consumes it. When nothing was set aside, Gravar
 * does nothing and the save is the ordinary one.
 */
#include "banking/movimento/ParametrosPeloAdministrador.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "database/schema/ClassesDasTabelas.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QStringList>

TParametrosPeloAdministrador::TParametrosPeloAdministrador(QString tabela, QString chave, QString item, QString onde)
    : tabela_(std::move(tabela)), chave_(std::move(chave)), item_(std::move(item)), onde_(std::move(onde))
{
}

// The table name is compared without regard to case. A table with no such columns gives an empty
// list, and Separar then lets the whole row through.
QStringList TParametrosPeloAdministrador::Colunas() const
{
    QStringList colunas;
    for (const database::ClasseDeColuna &k : database::ClassesDasColunas(database::TipoBanco::Empresa))
        if (k.classe == database::ClasseDaTabela::Parametros && QString::fromUtf8(k.tabela).compare(tabela_, Qt::CaseInsensitive) == 0)
            colunas << QString::fromUtf8(k.coluna);
    return colunas;
}

namespace {

// In an insert there is no earlier value, so whatever is not null counts as a change. In an edit
// two nulls are equal, and a null against a value is a change.
bool mudou(const db::Field &f, bool novo)
{
    if (novo)
        return !f.isNull();
    const QVariant antes = f.oldValue();
    if (f.isNull() || antes.isNull())
        return f.isNull() != antes.isNull();
    return f.value() != antes;
}

}

bool TParametrosPeloAdministrador::Separar(db::Dataset &registro, QString &recusa)
{
    // Values left from an earlier save must not be written to this record.
    pendentes_.clear();
    const bool novo = registro.state() == db::DatasetState::Insert;
    if (!novo && registro.state() != db::DatasetState::Edit)
        return true;
    std::vector<db::Field *> campos;
    for (const QString &coluna : Colunas())
        if (db::Field *f = registro.findField(coluna); f && mudou(*f, novo))
            campos.push_back(f);
    if (campos.empty())
        return true;
    TJanelaPrincipal *principal = JanelaPrincipal();
    // an administrator's own connection writes them as it is
    if (!principal || principal->OperadorAdministrador() || !ModuloDados)
        return true;
    if (!principal->ItemLiberado(item_)) {
        recusa = QString::fromUtf8("Operador sem permissão para alterar as pastas, os arquivos e os modelos do banco: "
                                   "a permissão é a da opção %1, dada ao grupo do operador em "
                                   "\"Banco de Dados\" > \"Operadores\" > \"Grupo...\"")
                     .arg(onde_);
        return false;
    }
    // without the administrator's login kept for the company its connection is the operator's own
    if (ModuloDados->EmpresaAdm.login().compare(ModuloDados->Empresa.login(), Qt::CaseInsensitive) == 0) {
        recusa = QString::fromUtf8("As pastas, os arquivos e os modelos do banco são gravados pela conexão do administrador, "
                                   "cujo usuário não está guardado nas opções da empresa");
        return false;
    }
    // Reached only after the refusals have returned, which is why a refused row keeps its values.
    for (db::Field *f : campos) {
        pendentes_.emplace_back(f->fieldName(), f->value());
        registro.leaveOut(*f);
    }
    return true;
}

void TParametrosPeloAdministrador::Gravar(db::Dataset &registro, bool gravou)
{
    if (pendentes_.empty())
        return;
    // Emptied before the writing, so an exception below leaves nothing that a later call could
    // write again.
    const auto pendentes = std::move(pendentes_);
    pendentes_.clear();
    if (!gravou) {
        if (registro.state() == db::DatasetState::Edit || registro.state() == db::DatasetState::Insert)
            for (const auto &[coluna, valor] : pendentes)
                if (db::Field *f = registro.findField(coluna))
                    f->setValue(valor);
        return;
    }
    // A null key would match no row in the UPDATE and the values would be lost in silence, hence
    // the error.
    const db::Field *chave = registro.findField(chave_);
    if (!chave || chave->isNull())
        throw EErro(QStringLiteral("O registro gravado não tem a chave \"%1\"").arg(chave_));
    QStringList atribuicoes;
    db::Params parametros;
    int i = 0;
    // Two columns A and B give "[A] = :P1, [B] = :P2": names go into the text, values only as
    // parameters.
    for (const auto &[coluna, valor] : pendentes) {
        const QString nome = QStringLiteral("P%1").arg(++i);
        atribuicoes << QStringLiteral("[%1] = :%2").arg(coluna, nome);
        parametros.add(db::Param(nome)).setValue(valor);
    }
    parametros.add(db::Param(QStringLiteral("CHAVE"))).setValue(chave->value());
    ModuloDados->EmpresaAdm.execute(QStringLiteral("UPDATE [%1] SET %2 WHERE [%3] = :CHAVE")
                                        .arg(tabela_, atribuicoes.join(QStringLiteral(", ")), chave_),
                                    parametros);
    // The UPDATE went round the dataset, which still holds the row without these values.
    registro.refresh();
}
