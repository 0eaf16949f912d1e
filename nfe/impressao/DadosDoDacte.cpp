#include "nfe/impressao/DadosDoDacte.h"

namespace nfe {

namespace {

const CodigoETexto kUnidadesDaCarga[] = {
    {"00", "M3"}, {"01", "KG"}, {"02", "TON"}, {"03", "UND"}, {"04", "LITROS"}, {"05", "MMBTU"},
};

// the vehicle's type (Texto) gives the layout's code (Codigo)
const CodigoETexto kRodadosDoDacte[] = {
    {"01", "Tru"}, {"02", "Toc"}, {"03", "Cav"}, {"03", "C.T"}, {"04", "Fur"},
    {"06", "Out"}, {"06", "Car"}, {"06", "3/4"}, {"00", "Não"},
};

const CodigoETexto kCstsDoDacte[] = {
    {"00", "Tributada integralmente"},
    {"20", "Com redução da base de cálculo"},
    {"40", "Isenta"},
    {"60", "ICMS cobrado anteriormente ST"},
    {"90", "Outras"},
};

QString TextoDoCodigoDoDacte(std::span<const CodigoETexto> tabela, const QString &codigo)
{
    for (const CodigoETexto &c : tabela)
        if (codigo.trimmed() == QString::fromUtf8(c.Codigo))
            return QString::fromUtf8(c.Texto);
    return {};
}

} // namespace

std::span<const CodigoETexto> UnidadesDaCarga()
{
    return kUnidadesDaCarga;
}

QString TextoDaUnidadeDaCarga(const QString &codigo)
{
    return TextoDoCodigoDoDacte(kUnidadesDaCarga, codigo);
}

std::span<const CodigoETexto> TiposDeRodado()
{
    return kRodadosDoDacte;
}

QString TipoDeRodado(const QString &tipoDoVeiculo)
{
    const QString t = tipoDoVeiculo.trimmed();
    for (const CodigoETexto &c : kRodadosDoDacte)
        if (t.compare(QString::fromUtf8(c.Texto), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(c.Codigo);
    return {};
}

std::span<const CodigoETexto> SituacoesTributariasDoDacte()
{
    return kCstsDoDacte;
}

QString TextoDaSituacaoTributariaDoDacte(const QString &cst)
{
    return TextoDoCodigoDoDacte(kCstsDoDacte, cst);
}

}
