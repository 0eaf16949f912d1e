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

// Countries, by the code of the central bank's table.
const char *const kPais = R"sql(
CREATE TABLE IF NOT EXISTS {s}."País" (
    "Código" INT         NOT NULL PRIMARY KEY,
    Nome     VARCHAR(60) COLLATE PTBR_CI_AI
);
)sql";

}

const std::vector<Revisao> &RevisoesGeral()
{
    static const std::vector<Revisao> revisoes = {
        {{kFeriados}},
        {{kPais}},
    };
    return revisoes;
}

}
