#include "nfe/v2/TiposNfeV2.h"

#include "Sf/editor/TiposDeDocumento.h"
#include "nfe/xml/Registro.h"

namespace nfe::v2 {

const char *const kTipoComplementoDeValorV2 = "Nota complementar de valor";
const char *const kTipoVinculadaAEcfV2 = "NF vinculada a ECF";

namespace {

enum Papel : unsigned {
    Retorno = 1 << 0,        // an entry on the output side: tpNF "0", no billing
    Complementar = 1 << 1,   // finNFe "2"
    NotaComplementar = 1 << 2,
    Faturamento = 1 << 3,    // a value complement when it reverses an output; linked to coupons by CFOP 5929
    TotalZero = 1 << 4,
    TotalZeroEm1604 = 1 << 5, // the total "0.00" only for CFOP 1604
    Transferencia = 1 << 6,
    RefComplementada = 1 << 7,
    RefDevolvidas = 1 << 8,
    RefSimplesRemessa = 1 << 9,
};

// The kinds the text names, each by the name the editor stores for it.
struct TipoDoTexto {
    bool Receber;
    int Tipo; // the editor's kind, whose stored `Tipo` is the name compared
    unsigned Papeis;
};

constexpr TipoDoTexto Tabela[] = {
    {true, 18, Retorno},                                                    // "Retorno"
    {true, 26, Complementar | NotaComplementar | TotalZero | RefComplementada}, // "Nota complementar"
    {true, 30, Faturamento},                                                // "Simples faturamento"
    {true, 20, RefDevolvidas},                                              // "Devolução"
    {true, 28, RefSimplesRemessa},                                          // "Simples remessa"
    {true, 15, Transferencia},                                              // "Transferência"
    {false, 23, Complementar},                                              // "Nota complementar"
    {false, 22, Complementar},                                              // "Entrada só fiscal"
    {false, 28, TotalZeroEm1604},                                           // "Simples remessa"
};

QString Gravado(int tipo, bool receber)
{
    const sf::TipoDeDocumento *t = sf::BuscarTipoDeDocumento(tipo, receber ? sf::Lado::Receber : sf::Lado::Pagar);
    return t && t->TipoGravado ? QString::fromUtf8(t->TipoGravado) : QString();
}

} // namespace

int TipoDoEditorV2(bool receber, const QString &tipo)
{
    const QString chave = Registro::Normalizar(tipo.trimmed());
    if (chave.isEmpty())
        return -1;
    for (const sf::TipoDeDocumento &t : sf::TiposDeDocumento())
        if ((t.LadoDoTipo == sf::Lado::Receber) == receber && t.TipoGravado && Registro::Normalizar(QString::fromUtf8(t.TipoGravado)) == chave)
            return t.Tipo;
    return -1;
}

TipoNaNfeV2 TipoNaNfeV2De(const QString &tabela, const QString &tipo, bool estornado, const QString &cfop)
{
    const bool receber = tabela.compare(QLatin1String("DOCREC"), Qt::CaseInsensitive) == 0;
    TipoNaNfeV2 r;
    r.Saida = receber;
    r.Cobranca = receber;
    r.Fonte = receber ? FonteDasReferenciasV2::Saidas : FonteDasReferenciasV2::Nenhuma;
    // the list's own kinds stand for a simple invoicing and the condition that named it
    QString nome = tipo;
    bool lista = false;
    if (receber && tipo == QLatin1String(kTipoComplementoDeValorV2)) {
        nome = Gravado(30, true), estornado = true, lista = true;
    } else if (receber && tipo == QLatin1String(kTipoVinculadaAEcfV2)) {
        nome = Gravado(30, true), estornado = false, lista = true;
    }
    const QString chave = Registro::Normalizar(nome.trimmed());
    unsigned papeis = 0;
    r.Tipo = -1;
    for (const TipoDoTexto &t : Tabela)
        if (t.Receber == receber && Registro::Normalizar(Gravado(t.Tipo, receber)) == chave) {
            papeis |= t.Papeis;
            r.Tipo = t.Tipo;
        }
    if (r.Tipo < 0)
        r.Tipo = TipoDoEditorV2(receber, nome);
    if (papeis & Retorno) {
        r.Saida = false;
        r.Cobranca = false;
    }
    r.Complementar = papeis & Complementar;
    r.NotaComplementar = papeis & NotaComplementar;
    r.TotalZero = (papeis & TotalZero) || ((papeis & TotalZeroEm1604) && cfop.trimmed() == u"1604");
    r.Transferencia = papeis & Transferencia;
    if (papeis & Faturamento) {
        if (estornado) {
            r.Complementar = true;
            r.ComplementoDeValor = true;
        } else if (lista || cfop.trimmed() == u"5929") {
            r.Fonte = FonteDasReferenciasV2::CuponsFiscais;
        }
    }
    if (papeis & RefComplementada)
        r.Fonte = FonteDasReferenciasV2::Complementada;
    else if (papeis & RefDevolvidas)
        r.Fonte = FonteDasReferenciasV2::Devolvidas;
    else if (papeis & RefSimplesRemessa)
        r.Fonte = FonteDasReferenciasV2::SimplesRemessa;
    return r;
}

} // namespace nfe::v2
