// The line operations every builder shares: the person's, the categories' and a withheld tax's
// lines split over the cost-centre rows, the branch's members and the merge.
#include "Cb/provisao/Linhas_p.h"

#include "Cb/motor/Tabelas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

namespace ctb::provisao {

// The split methods pass in what is left of the value after their rounded parts, so the lines add
// up to the value asked for. The difference may be negative, and an empty sink ignores it. Call it
// straight after the split's own lines: it corrects whichever line is last at that moment.
void TSumidouroDeLinhas::DiferencaNaUltimaLinha(double diferenca)
{
    if (std::abs(diferenca) > kTolerancia && !linhas_.empty())
        linhas_.back().Valor = Arredondar(linhas_.back().Valor + diferenca);
}

// A column that is missing and one holding only spaces both come out empty, so callers need a
// single isEmpty test.
QString TFilialDaProvisao::Coluna(const char *nome) const
{
    const auto it = Colunas.find(QString::fromUtf8(nome));
    return it == Colunas.end() ? QString() : it->second.trimmed();
}

bool TFilialDaProvisao::SemCreditoDeICMS() const { return Coluna("ContabilizarICMSEntrada").toUpper() == u"N"; }

QString Avaliar(const TEntradaDaProvisao &e, const QString &modelo)
{
    // A blank template never reaches the evaluator; without an evaluator the template text itself
    // becomes the history.
    if (modelo.trimmed().isEmpty())
        return {};
    return e.Avaliar ? e.Avaliar(modelo) : modelo;
}

QString Marcador(const TEntradaDaProvisao &e)
{
    if (e.ContaIndefinida.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("Máscara do Plano de Contas não está definida"));
    return e.ContaIndefinida.trimmed();
}

// The mask is demanded only when the account is blank, so a company without one can still post as
// long as every rule returns an account.
QString OuMarcador(const TEntradaDaProvisao &e, const QString &conta)
{
    const QString c = conta.trimmed();
    return c.isEmpty() ? Marcador(e) : c;
}

// The frame keeps references to the input and the sink, so both must outlive it. Only a null
// template falls back to the provision one; an empty, non-null string is kept and gives lines
// without history.
TQuadro::TQuadro(const TEntradaDaProvisao &entrada, TSumidouroDeLinhas &sumidouro, const QString &modeloDado)
    : e(entrada), s(sumidouro), receber(entrada.Receber), base(entrada.Base), cadastro(entrada.Cadastro)
{
    modelo = modeloDado.isNull() ? (receber ? e.HistoricoRC : e.HistoricoPG) : modeloDado;
    // A document without its value to pay or receive splits over its cost centres' own sum.
    if (base <= kTolerancia) {
        base = 0;
        for (const TCentroDaProvisao &c : e.Centros)
            base += c.Valor;
    }
}

QString TQuadro::Historico() const { return Avaliar(e, modelo); }

// The history is evaluated anew for each line unless the caller passes one, and a passed history
// is used even when empty.
void TQuadro::Linha(const QString &conta, bool credito, double valor, const QString &tipo, const QString &centro, int numcad, int obra,
                    const QString *historico) const
{
    TLinhaDaProvisao l;
    l.Conta = conta;
    l.Lado = credito ? u'C' : u'D';
    l.Valor = valor;
    l.Historico = historico ? *historico : Historico();
    l.Tipo = tipo;
    l.CentroDeCusto = centro;
    l.Cadastro = numcad;
    l.Obra = obra;
    s.Acrescentar(l);
}

namespace {

// A zero or negative base gives 0 instead of a division. The parts of a split are then all 0 and
// the whole value reaches the last line through DiferencaNaUltimaLinha.
double Fator(double valor, double base) { return base > kTolerancia ? valor / base : 0.0; }

// The cost-centre rows a split runs over; none gives one part without a cost centre.
std::vector<TCentroDaProvisao> Centros(const TEntradaDaProvisao &e, double base)
{
    if (!e.Centros.empty())
        return e.Centros;
    return {TCentroDaProvisao{QString(), base, QString(), 0}};
}

} // namespace

// Each row gets its value times valor / base. With base 300 and rows of 100 and 200, a valor of 90
// gives a factor of 0.3 and lines of 30 and 60. If the rows add up to less than the base, the last
// line also takes what they leave uncovered.
void TQuadro::Pessoa(double valor, bool credito, bool cliente, int numcad) const
{
    const int pessoa = numcad > 0 ? numcad : cadastro;
    // The check comes before the first line, so a missing person leaves nothing of this split in
    // the sink.
    if (pessoa <= 0)
        throw EErro(QStringLiteral("Número do ") + (cliente ? QStringLiteral("cliente") : QStringLiteral("fornecedor"))
                    + QStringLiteral(" não foi definido"));
    const double b = e.Centros.empty() ? valor : base;
    const double fator = Fator(valor, b);
    double resto = valor;
    for (const TCentroDaProvisao &c : Centros(e, valor)) {
        const double parte = Arredondar(c.Valor * fator);
        const QString conta = e.ContaDoCadastro ? e.ContaDoCadastro(cliente, pessoa, c.Centro) : QString();
        Linha(OuMarcador(e, conta), credito, parte, QStringLiteral("Cadastro"), c.Centro, pessoa, c.Obra > 0 ? c.Obra : e.Obra);
        resto -= parte;
    }
    s.DiferencaNaUltimaLinha(resto);
}

void TQuadro::Adiantamento(double valor, bool credito, bool cliente) const
{
    const double b = e.Centros.empty() ? valor : base;
    const double fator = Fator(valor, b);
    double resto = valor;
    for (const TCentroDaProvisao &c : Centros(e, valor)) {
        const double parte = Arredondar(c.Valor * fator);
        const QString conta = e.AdiantamentoDoCadastro ? e.AdiantamentoDoCadastro(cliente, cadastro, c.Centro) : QString();
        Linha(OuMarcador(e, conta), credito, parte, QStringLiteral("Adiantamento"), c.Centro, cadastro, c.Obra > 0 ? c.Obra : e.Obra);
        resto -= parte;
    }
    s.DiferencaNaUltimaLinha(resto);
}

// A row without a category is shared by all categories: valor × category / sk × row / sc. With
// valor 90, categories of 100 and 200 and two equal untied rows, the lines are 15, 15, 30 and 30.
// A row tied to a category counts only under that one and is weighed against total: 100 of 300
// takes 30 of the 90.
void TQuadro::Categorias(double valor, double total, bool credito, bool comTransferencias) const
{
    double sk = 0, sc = 0;
    for (const TCategoriaDaProvisao &k : e.Categorias)
        sk += k.Valor;
    for (const TCentroDaProvisao &c : e.Centros)
        if (c.Categoria.trimmed().isEmpty())
            sc += c.Valor;
    // Leaving here also skips the final adjustment, which would otherwise add the whole valor to a
    // line written by an earlier call.
    if (e.Categorias.empty())
        return;
    const std::vector<TCentroDaProvisao> centros = Centros(e, total);
    if (e.Centros.empty())
        sc = total;
    double resto = valor;
    const auto lancar = [&](const QString &categoria, const QString &centro, double quantia, int obra) {
        const QString conta = e.ContaDaCategoria ? e.ContaDaCategoria(categoria, centro) : QString();
        Linha(OuMarcador(e, conta), credito, quantia, QStringLiteral("Categoria"), centro, 0, obra > 0 ? obra : e.Obra);
    };
    for (const TCategoriaDaProvisao &k : e.Categorias) {
        for (const TCentroDaProvisao &c : centros) {
            const QString daLinha = c.Categoria.trimmed();
            double quantia = 0;
            if (daLinha.isEmpty())
                quantia = valor * Fator(k.Valor, sk) * Fator(c.Valor, sc);
            else if (daLinha == k.Categoria.trimmed())
                quantia = valor * Fator(c.Valor, total);
            else
                continue;
            quantia = Arredondar(quantia);
            // The full share is deducted before any transfer divides it, so the rest measures only
            // the split by category and cost centre. Rounding at each step keeps floating-point
            // noise from building up.
            resto = Arredondar(resto - quantia);
            // Each open transfer of this category and cost centre, in turn, hands its amount on
            // to its detail rows while their running total fits in what is left.
            bool transferida = false;
            // With a share of 100 and details of 60, 30 and 20, the first two are posted, leaving
            // 10. The 20 does not fit, so the 10 stays on the original category.
            double fica = quantia;
            if (comTransferencias)
                for (const TTransferenciaDaProvisao &t : e.Transferencias) {
                    if (t.Categoria.trimmed() != k.Categoria.trimmed() || t.Centro.trimmed() != c.Centro.trimmed())
                        continue;
                    transferida = true;
                    for (const TCentroDaProvisao &d : t.Detalhes) {
                        // This ends only the current transfer's details, even if a later one would
                        // fit; the next matching transfer goes on with the same remainder.
                        if (d.Valor > fica + kTolerancia)
                            break;
                        lancar(d.Categoria, d.Centro, Arredondar(d.Valor), d.Obra);
                        fica = Arredondar(fica - d.Valor);
                    }
                }
            // A share fully handed on leaves no zero line behind, while a share without a matching
            // transfer is posted whatever its amount.
            if (!transferida || std::abs(fica) > kTolerancia)
                lancar(k.Categoria, c.Centro, fica, c.Obra);
        }
    }
    s.DiferencaNaUltimaLinha(resto);
}

// The caller chooses the base through total, which is not replaced by the cost centres' sum when
// it is zero. Unlike the lines of Categorias, these carry a person, numcad.
void TQuadro::Retida(const QString &categoria, double valor, double total, bool credito, const QString &tipo, int numcad) const
{
    const double b = e.Centros.empty() ? valor : total;
    const double fator = Fator(valor, b);
    double resto = valor;
    for (const TCentroDaProvisao &c : Centros(e, valor)) {
        const double parte = Arredondar(c.Valor * fator);
        const QString conta = e.ContaDaCategoria ? e.ContaDaCategoria(categoria, c.Centro) : QString();
        Linha(OuMarcador(e, conta), credito, parte, tipo, c.Centro, numcad, c.Obra > 0 ? c.Obra : e.Obra);
        resto -= parte;
    }
    s.DiferencaNaUltimaLinha(resto);
}

// One unsplit line without cost centre or works, a credit on a receivable and a debit on a
// payable.
void TQuadro::ISSARecolher(double iss, int coletor) const
{
    const QString conta = OuMarcador(e, e.ISSaRecolher);
    Linha(conta, receber, iss, QStringLiteral("ISS a recolher"), QString(), coletor);
}

// This overwrites the works of every line already in the sink, those of other builders included;
// lines appended afterwards keep their own.
void TQuadro::AtribuirObra(int obra) const
{
    if (obra <= 0)
        return;
    for (TLinhaDaProvisao &l : s.Linhas())
        l.Obra = obra;
}

int TQuadro::ObraDoDocumento() const
{
    for (const TCentroDaProvisao &c : e.Centros)
        if (c.Obra > 0)
            return c.Obra;
    return e.Obra;
}

// The header's extern declaration gives this const array external linkage; without it the array
// would be private to this source file.
const std::array<const char *, 3> kMembrosProprios = {"LancarSimplesRemessa", "LancarTransferenciaOrigem", "LancarTransferenciaDestino"};

namespace {

const TMembroDaFilial *Membro(const char *nome)
{
    for (const TMembroDaFilial &m : kMembrosDaFilial)
        if (std::strcmp(m.nome, nome) == 0)
            return &m;
    return nullptr;
}

// Cost centre, person and works keep their defaults. The caller resolves the marker beforehand, so
// a blank account column cannot raise here.
void LinhaDaFilial(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, const TFilialDaProvisao &f, const TLinhaDaFilial &l, double valor,
                   const QString &marcador)
{
    TLinhaDaProvisao n;
    const QString conta = f.Coluna(l.conta);
    n.Conta = conta.isEmpty() ? marcador : conta;
    n.Lado = l.debito ? u'D' : u'C';
    n.Valor = valor;
    n.Historico = Avaliar(e, f.Coluna(l.historico));
    n.Tipo = QString::fromUtf8(l.tipo);
    s.Acrescentar(n);
}

// The works of the cost-centre rows and their shares of the whole.
std::vector<std::pair<int, double>> Obras(const TEntradaDaProvisao &e)
{
    std::vector<std::pair<int, double>> r;
    double total = 0;
    for (const TCentroDaProvisao &c : e.Centros) {
        // Rows without works still count in the total, so the shares can add up to less than 1;
        // LancarDaFilial then puts the uncovered part on its last works line.
        total += c.Valor;
        if (c.Obra <= 0)
            continue;
        auto it = std::find_if(r.begin(), r.end(), [&](const auto &o) { return o.first == c.Obra; });
        if (it == r.end())
            r.emplace_back(c.Obra, c.Valor);
        else
            it->second += c.Valor;
    }
    if (total > kTolerancia)
        for (auto &o : r)
            o.second /= total;
    return r;
}

} // namespace

void LancarDaFilial(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, const char *membro, double valor, const TFilialDaProvisao &filial)
{
    const TMembroDaFilial *m = Membro(membro);
    if (!m)
        throw EErro(QStringLiteral("Lançamento da filial desconhecido: %1").arg(QString::fromUtf8(membro)));
    // Resolved before any line is written, so a company without a mask raises here even when the
    // branch's accounts are filled in.
    const QString marcador = Marcador(e);
    LinhaDaFilial(e, s, filial, m->primeira, valor, marcador);
    if (m->porObra) {
        const auto obras = Obras(e);
        if (!obras.empty()) {
            // This must be a copy, since pop_back destroys the original. The split has to run
            // before the second line is written, while back() is still the first one.
            const TLinhaDaProvisao linha = s.Linhas().back();
            s.Linhas().pop_back();
            double resto = linha.Valor;
            for (const auto &[obra, parcela] : obras) {
                TLinhaDaProvisao parte = linha;
                parte.Valor = Arredondar(linha.Valor * parcela);
                parte.Obra = obra;
                resto -= parte.Valor;
                s.Acrescentar(parte);
            }
            s.DiferencaNaUltimaLinha(resto);
        }
    }
    // A member without a second account column posts one line; the second line takes the full
    // value and is never split by works.
    if (m->segunda.conta)
        LinhaDaFilial(e, s, filial, m->segunda, valor, marcador);
}

void LancarSimplesRemessa(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s, double valor, bool passivoDebito)
{
    const TFilialDaProvisao &f = e.Filial;
    // With neither account set nothing is posted and no mask is needed. With only one set both
    // lines are still written, the other on the marker, so the pair keeps equal debit and credit.
    if (f.Coluna("CODCTASimplesRemessaPassivo").isEmpty() && f.Coluna("CODCTASimplesRemessaAtivo").isEmpty())
        return;
    const QString marcador = Marcador(e);
    LinhaDaFilial(e, s, f, {"CODCTASimplesRemessaPassivo", passivoDebito, "HistoricoSimplesRemessaPassivo", "Simples Remessa Passivo"}, valor,
                  marcador);
    LinhaDaFilial(e, s, f, {"CODCTASimplesRemessaAtivo", !passivoDebito, "HistoricoSimplesRemessaAtivo", "Simples Remessa Ativo"}, valor,
                  marcador);
}

std::vector<TLinhaDaProvisao> Agrupar(const std::vector<TLinhaDaProvisao> &linhas)
{
    std::vector<TLinhaDaProvisao> r;
    for (const TLinhaDaProvisao &l : linhas) {
        auto it = std::find_if(r.begin(), r.end(), [&](const TLinhaDaProvisao &x) {
            // The side is part of the key, so a debit and a credit on one account never net out:
            // debits of 30 and 20 become 50, and a credit of 20 stays apart. Lines differing only
            // in history or kind do merge.
            return std::tie(x.Lado, x.Conta, x.CentroDeCusto, x.Cadastro, x.Obra) == std::tie(l.Lado, l.Conta, l.CentroDeCusto, l.Cadastro, l.Obra);
        });
        if (it == r.end())
            r.push_back(l);
        else
            it->Valor = Arredondar(it->Valor + l.Valor);
    }
    return r;
}

} // namespace ctb::provisao
