// The general (shared tables) database, revision by revision.
#include "database/schema/Revisoes.h"

namespace database::esquema {

namespace {

// Holidays for the business-day procedures; Fixo 'S' repeats the day and month every year.
const char *const kFeriados = R"sql(
CREATE TABLE IF NOT EXISTS {s}.FERIADOS (
    DATA      DATETIME    NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR(60) COLLATE PTBR_CI_AI,
    Fixo      CHAR(1)     COLLATE PTBR_CI_AI DEFAULT 'N'
);
)sql";

}

const std::vector<Revisao> &RevisoesGeral()
{
    static const std::vector<Revisao> revisoes = {
        {{kFeriados}},
    };
    return revisoes;
}

}
