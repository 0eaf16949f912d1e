#include "database/GatilhosConhecidos.h"

namespace database {

namespace {

bool igual(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}

std::optional<EscritaDoGatilho> EscritaDoGatilhoConhecido(const QString &tabela, const QString &gatilho)
{
    // The register of a fatura's origins: a row of DOCPAGOF or DOCRECOF, never the document.
    for (const char *lado : {"DOCPAG", "DOCREC"}) {
        const QString t = QLatin1String(lado);
        if (!igual(tabela, t))
            continue;
        for (const char *sufixo : {"_OrigemDaFatura", "_OrigemDesfeita"})
            if (igual(gatilho, t + QLatin1String(sufixo)))
                return EscritaDoGatilho{{t + QStringLiteral("OF")}, false};
    }
    // The change log: one trigger a table on PostgreSQL, one an operation on SQLite, each
    // writing only its log's rows.
    for (const char *registro : {"RegTab", "RegVer"}) {
        const QString base = QLatin1String(registro) + u'_' + tabela;
        for (const char *sufixo : {"", "_Ins", "_Upd", "_Del"})
            if (igual(gatilho, base + QLatin1String(sufixo)))
                return EscritaDoGatilho{{QLatin1String(registro)}, false};
    }
    // SQLite's check of a column's insert right asks the session and writes nothing.
    if (gatilho.startsWith(QStringLiteral("tessela_insercao_") + tabela + u'_', Qt::CaseInsensitive))
        return EscritaDoGatilho{};
    return std::nullopt;
}

}
