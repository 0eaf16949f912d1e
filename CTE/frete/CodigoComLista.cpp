/*
 * Builds a code edit and a list combo as a linked pair. The overload that takes a statement first
 * calls the one that takes a dataset, with a null table, then opens rows of its own and hands them
 * to the combo. The pair's widgets belong to the given parent.
 */
#include "CTE/frete/CodigoComLista.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"

#include <memory>

namespace {

// The list's rows live as long as the combo that shows them.
class ListaDoCodigo : public QObject {
public:
    explicit ListaDoCodigo(QObject *dono) : QObject(dono) {}
    db::Dataset Linhas;
};

}

namespace frete {

CodigoComLista CriarCodigoComLista(QWidget *dono, const char *nome, const QString &sql, const QString &chave, const QStringList &colunas)
{
    // The cast picks the dataset overload; the pair is wired first because the row holder needs
    // the combo as its parent.
    CodigoComLista c = CriarCodigoComLista(dono, nome, static_cast<db::Dataset *>(nullptr), chave, colunas);
    auto *lista = new ListaDoCodigo(c.Lista);
    lista->Linhas.setLockType(db::LockType::ReadOnly);
    // Without the data module the rows stay closed, yet the linked pair is still returned.
    if (ModuloDados) {
        lista->Linhas.setConnection(&ModuloDados->Empresa);
        lista->Linhas.setSql(sql);
        ExecutarProtegido(dono, QStringLiteral("CriarCodigoComLista"), [&] { lista->Linhas.open(); });
    }
    c.Lista->DefinirLookupTable(&lista->Linhas);
    // Cleared again because the lookup table was replaced after the inner call cleared it.
    c.Lista->setCurrentIndex(-1);
    return c;
}

CodigoComLista CriarCodigoComLista(QWidget *dono, const char *nome, db::Dataset *tabela, const QString &chave, const QStringList &colunas)
{
    CodigoComLista c;
    c.Edicao = new TEdicao(dono);
    c.Edicao->setObjectName(QString::fromLatin1(nome));
    c.Lista = new TDBEdicaoPesquisa(dono);
    // Swaps the first three characters whatever they are, so "edtRota" gives "cbxRota".
    c.Lista->setObjectName(QString::fromLatin1(nome).replace(0, 3, QStringLiteral("cbx")));
    c.Lista->LookupField = chave;
    c.Lista->Selected = colunas;
    c.Lista->CanBeBlank = true;
    c.Lista->DefinirLookupTable(tabela);
    c.Lista->DefinirLinkEdit(c.Edicao);
    c.Edicao->DefinirLinkCombo(c.Lista);
    c.Edicao->Loaded();
    c.Lista->Loaded();
    // no name shown before a code is typed or picked
    c.Lista->setCurrentIndex(-1);
    return c;
}

}
