#include "database/procedures/FluxoDeCaixa.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "platform/db/TableFunctions.h"

#include <QStringList>
#include <cmath>
#include <mutex>

namespace database {

namespace {

double Centavos(double v) { return std::round(v * 100.0) / 100.0; }

const char kDocumentos[] =
    "select d.NUMINT, d.CLIENTE, d.Obra, case when coalesce(d.SITPGTO, '') = '' then 'P' else d.SITPGTO end, d.Tipo,\n"
    "  d.DATAEMI, d.DATACOMP, d.DATAVENC, d.DATAPGTO, coalesce(d.VALORLCTO, 0) - coalesce(d.VALOR, 0),\n"
    "  d.CODCONTA, d.HISTORICO, d.CODDOC, d.NUMDOC, d.SERDOC, d.LOCAL, d.FILIAL\n"
    "from DOCREC d\n"
    "where coalesce(d.VALORLCTO, 0) - coalesce(d.VALOR, 0) > 0.005 and coalesce(d.Tipo, 'Comum') <> 'Previsão'\n"
    "  and coalesce(d.SITPGTO, 'P') not in ('C', 'T', 'A', 'R')\n"
    "order by d.NUMINT";

const char kLinhas[] = "select NUMDOC, CONTAEV, CONTACC, VALOR from DOCRECCC order by NUMDOC, id";

void listaDiferenca(db::TableFunctionCall &f)
{
    const QString quem = QStringLiteral("ListaDiferençaValorBrutoEImpostos");
    const db::Result docs = ConsultarComValores(f.session, f.connection, QString::fromUtf8(kDocumentos), {}, quem);
    if (docs.rows.empty())
        return;
    const db::Result linhas = ConsultarComValores(f.session, f.connection, QString::fromLatin1(kLinhas), {}, quem);
    size_t k = 0;
    for (const QVariantList &d : docs.rows) {
        const qint64 numint = d.value(0).toLongLong();
        while (k < linhas.rows.size() && linhas.rows[k].value(0).toLongLong() < numint)
            ++k;
        std::vector<const QVariantList *> dele;
        double soma = 0;
        for (size_t j = k; j < linhas.rows.size() && linhas.rows[j].value(0).toLongLong() == numint; ++j) {
            dele.push_back(&linhas.rows[j]);
            soma += linhas.rows[j].value(3).toDouble();
        }
        const double diferenca = Centavos(d.value(9).toDouble());
        // the shares in cents, the rest on the last line
        std::vector<std::tuple<QVariant, QVariant, double>> partes;
        if (dele.empty() || std::fabs(soma) < 0.0000004)
            partes.emplace_back(QVariant(), QVariant(), diferenca);
        else {
            double dado = 0;
            for (size_t i = 0; i < dele.size(); ++i) {
                double parte = Centavos(diferenca * dele[i]->value(3).toDouble() / soma);
                if (i + 1 == dele.size())
                    parte = Centavos(diferenca - dado);
                dado += parte;
                partes.emplace_back(dele[i]->value(1), dele[i]->value(2), parte);
            }
        }
        for (const char *fluxo : {"+", "-"})
            for (const auto &[categoria, centro, valor] : partes)
                f.rows.push_back({QString::fromLatin1(fluxo), d.value(1), d.value(2), categoria, centro, d.value(3), d.value(4), d.value(5),
                                  d.value(6), d.value(7), d.value(8), valor, valor, d.value(10), d.value(0), d.value(11), d.value(12),
                                  d.value(13), d.value(14), d.value(15), d.value(16)});
    }
}

}

void RegistrarFuncoesDoFluxoDeCaixa()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerTableFunction(
            {QString::fromUtf8("ListaDiferençaValorBrutoEImpostos"),
             {},
             {QStringLiteral("Fluxo"), QStringLiteral("NUMCAD"), QStringLiteral("Obra"), QStringLiteral("CONTAEV"), QStringLiteral("CONTACC"),
              QStringLiteral("SITPGTO"), QStringLiteral("TIPO"), QStringLiteral("DATAEMI"), QStringLiteral("DATACOMP"), QStringLiteral("DATAVENC"),
              QStringLiteral("DATAPGTO"), QStringLiteral("VALOR"), QStringLiteral("VALORPAGO"), QStringLiteral("CODCONTA"), QStringLiteral("NUMINT"),
              QStringLiteral("HISTORICO"), QStringLiteral("CODDOC"), QStringLiteral("NUMDOC"), QStringLiteral("SERDOC"), QStringLiteral("Local"),
              QStringLiteral("Filial")},
             {QStringLiteral("CHAR(1)"), QStringLiteral("INT"), QStringLiteral("INT"), QStringLiteral("VARCHAR(20)"), QStringLiteral("VARCHAR(20)"),
              QStringLiteral("CHAR(1)"), QStringLiteral("VARCHAR(30)"), QStringLiteral("DATETIME"), QStringLiteral("DATETIME"),
              QStringLiteral("DATETIME"), QStringLiteral("DATETIME"), QStringLiteral("NUMERIC(15,2)"), QStringLiteral("NUMERIC(15,2)"),
              QStringLiteral("VARCHAR(10)"), QStringLiteral("INT"), QStringLiteral("VARCHAR(100)"), QStringLiteral("VARCHAR(3)"),
              QStringLiteral("NUMERIC(15,0)"), QStringLiteral("VARCHAR(3)"), QStringLiteral("VARCHAR(3)"), QStringLiteral("VARCHAR(3)")},
             listaDiferenca});
    });
}

}
