#include "fiscal/livros/LivrosAntigos.h"

#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Dataset.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>

namespace fiscal {

namespace {

// One row per fiscal row of the period's exits of the branch, not summed.
const char *const kSaidasAntigas =
    "select * from (\n"
    "select f.CODDOC as [Espécie], f.SERDOC as [Série], f.NUMDOC as [Número], f.Numfin as Numfin, f.DATAEMI as [Emissão], f.DATMOV as DATMOV,\n"
    "  f.ESTADO as [UF Dest],\n"
    "  case when f.[Situação] = 'Cancelado' then 0 when coalesce(f.TOTITENS, 0) <> 0 then f.TOTITENS else f.Valorlcto end as [Valor contábil],\n"
    "  f.CODFIS as [Código fiscal], f.BASECALC as BaseICMS, f.BaseIPI as BaseIPI, f.AliqICMS as AliqICMS, f.ICM as ICMS, f.IPI as IPI,\n"
    "  f.[Isentas ICMS] as [Isentas ICMS], f.ISENTASIPI as [Isentas IPI], f.OUTRASIPI as [Outras IPI], f.[Outras ICMS] as [Outras ICMS],\n"
    "  f.CODOBS as ObsICMS, f.CODOBSIPI as ObsIPI, f.[Situação] as [Situação], f.Tipo as Tipo, f.MOVIMENTO as Movimento, f.FILIAL as FILIAL,\n"
    "  f.NUMINT as NUMINT, f.GRUPO as GRUPO\n"
    "from FDocfinRegFisNova(:DATAINI, :DATAFIM) f\n"
    "where f.MOVIMENTO = 'Saída' and f.FILIAL = :FILIAL\n"
    ") s /*WHERE*/\n"
    "ORDER BY [Emissão],[Espécie],[Série],[Número],NUMINT";

double ValorAntigo(const TLinhaDoLivro &l, const char *coluna)
{
    const QVariant v = l.Valor(QString::fromUtf8(coluna));
    return v.isNull() ? 0.0 : v.toDouble();
}

}

QStringList ConsultaDoRegistroDeSaidasAntigo()
{
    return QString::fromUtf8(kSaidasAntigas).split(u'\n');
}

std::vector<TLinhaDoLivro> AgruparSaidasAntigas(const std::vector<TLinhaDoLivro> &linhas)
{
    const char *const somados[] = {"BaseICMS", "ICMS", "Isentas ICMS", "Outras ICMS", "BaseIPI", "IPI", "Isentas IPI", "Outras IPI"};
    std::vector<TLinhaDoLivro> saida;
    for (size_t i = 0; i < linhas.size();) {
        const QVariant grupo = linhas[i].Valor(QStringLiteral("GRUPO"));
        size_t fim = i + 1;
        if (!grupo.isNull() && !grupo.toString().trimmed().isEmpty())
            while (fim < linhas.size() && linhas[fim].Valor(QStringLiteral("GRUPO")) == grupo)
                ++fim;
        if (fim == i + 1) {
            saida.push_back(linhas[i]);
            ++i;
            continue;
        }
        TLinhaDoLivro l = linhas[i];
        std::vector<double> somas(std::size(somados), 0.0);
        double contabil = 0;
        qlonglong maior = 0, numfin = 0;
        QList<QVariant> documentos;
        for (size_t k = i; k < fim; ++k) {
            for (size_t s = 0; s < std::size(somados); ++s)
                somas[s] += ValorAntigo(linhas[k], somados[s]);
            const QVariant documento = linhas[k].Valor(QStringLiteral("NUMINT"));
            // a document of several rows counts its value once
            if (!documentos.contains(documento)) {
                documentos << documento;
                contabil += ValorAntigo(linhas[k], "Valor contábil");
            }
            maior = std::max(maior, linhas[k].Valor(QString::fromUtf8("Número")).toLongLong());
            numfin = std::max(numfin, linhas[k].Valor(QStringLiteral("Numfin")).toLongLong());
        }
        auto definir = [&l](const QString &coluna, const QVariant &valor) {
            const qsizetype c = l.Colunas.indexOf(coluna);
            if (c >= 0)
                l.Valores[c] = valor;
        };
        definir(QString::fromUtf8("Número"),
                QStringLiteral("%1/%2").arg(l.Valor(QString::fromUtf8("Número")).toLongLong()).arg(numfin > 0 ? numfin : maior));
        definir(QString::fromUtf8("Valor contábil"), contabil);
        for (size_t s = 0; s < std::size(somados); ++s)
            definir(QString::fromUtf8(somados[s]), somas[s]);
        saida.push_back(std::move(l));
        i = fim;
    }
    return saida;
}

TRegistroDeSaidasAntigoVisualizacao::TRegistroDeSaidasAntigoVisualizacao(QWidget *dono) : TRegistroDeSaidasVisualizacao(dono)
{
    setObjectName(QStringLiteral("RegistroDeSaidasAntigoVisualizacao"));
    Principal.setSql(ConsultaDoRegistroDeSaidasAntigo());
}

TRegistroDeSaidasAntigo::TRegistroDeSaidasAntigo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRegistroDeSaidas(dono, std::move(solicitante))
{
    setObjectName(QStringLiteral("RegistroDeSaidasAntigo"));
    // the order is fixed in this version
    cbxOrdenar->setChecked(false);
    cbxOrdenar->hide();
    RestaurarMemorias();
}

TVisualizacaoDeRelatorio *TRegistroDeSaidasAntigo::CriarTelaDeVisualizacao()
{
    return new TRegistroDeSaidasAntigoVisualizacao(ui::mainWindow());
}

void TRegistroDeSaidasAntigo::PrepararTelaDeVisualizacao()
{
    TLivroFiscal::PrepararTelaDeVisualizacao();
    db::Dataset &q = ObterQueryPrincipal();
    q.close();
    q.setSql(ConsultaDoRegistroDeSaidasAntigo());
}

void AbrirRegistroDeSaidasAntigo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TRegistroDeSaidasAntigo(ui::mainWindow(), std::move(solicitante)));
}

}
