#pragma once
#include "Repositorio/script/DonoDeDataSets.h"

#include <QString>

namespace db {
class Dataset;
}

// An entity as the routines reach it: the fields of its master, its tables' datasets by name
// (the master as "Tabela", each item by its table) and its methods "Localizar", "Inserir",
// "Gravar" and "Excluir". The entity itself lives above the host and is made through
// TCompiladorPascal::DefinirCriadorDeEntidade.
class TEntidadeDoScript : public TDonoDeDataSets {
public:
    virtual QString NomeDaEntidade() const = 0;
    virtual db::Dataset *MestreDaEntidade() = 0;
    virtual bool LocalizarDoScript(int chave) = 0;
    virtual void InserirDoScript() = 0;
    virtual void GravarDoScript() = 0;
    virtual void ExcluirDoScript() = 0;
    // Whether its owner works with it (a record window's entity of its own table), rather than
    // one a routine made.
    virtual bool EntidadeDoDono() const = 0;

    // "ObterTotalDaColuna", "ObterMaiorValorDaColuna", "ObterMenorValorDaColuna": over the rows of
    // one of the entity's tables, those for which `filtro` (when not blank) is true.
    enum class TValorDaColuna { Total, Maior, Menor };
    virtual double ObterValorDaColuna(const QString &tabela, const QString &coluna, const QString &filtro,
                                      TValorDaColuna valor) = 0;

protected:
    ~TEntidadeDoScript() = default;
};
