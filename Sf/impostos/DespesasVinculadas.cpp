// The linked tax payables of a document: the table of members and the save's completion of each
// child, written into the editor's data sets inside the save's transaction.
#include "Sf/impostos/DespesasVinculadas.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Sf/consultas/AutorizacaoPgto.h"

#include "Cb/Lancamentos.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/editor/AberturaDoDocumento.h"
#include "Sf/impostos/ConstantesFiscais.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/parcelas/LancamentosDoEditor.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "tributos/Autonomo.h"
#include "tributos/ConsultasNoBanco.h"
#include "tributos/ImpostosDoDocumento.h"
#include "Sf/gravacao/ValorLiquido.h"
#include "platform/ui/FieldLink.h"

#include <QPointer>

#include <algorithm>
#include <utility>
#include <cmath>
#include <vector>

namespace sf {

namespace despesasvinculadas {

using namespace leitura;
using V = VencimentoDaDespesa;

using sf::leitura::kTolerancia;

constexpr MembroVinculado Membros[] = {
    {"IRRF", "VALORLCTO", "ForIRRF", "DocIRRF", "CatIRRF", "CatIRRF", "CatIRRFTerc", V::FederalDaEmissao, false},
    {"INSS", "VALORLCTO", "ForINSS", "DocINSS", "CatINSSVenda", "CatINSS", "CatINSSTerc", V::FederalDaEmissao, true},
    {"ISS", "VALORLCTO", "ForISS", "DocISS", "CatISSVenda", "CatISS", "CatISSTerc", V::ISSDoLocal, false},
    {"INSSRPA", "VALORLCTO", "ForINSS", "DocINSS", nullptr, "CatINSSAutonomoRPA", "CatINSSAutonomoRPATerc", V::FederalDaEmissao, true},
    {"SESTSENAT", "VALORLCTO", "ForSestSenatRPA", "DocSestSenat", nullptr, "CatSestSenatRPA", "CatSestSenatRPATerc", V::FederalDaEmissao, true},
    {"Comum", "VALORLCTO", nullptr, nullptr, nullptr, nullptr, nullptr, V::DataDoServidor, false},
    {"ICMSSTCT", "VALORLCTO", "ForICMSSTCT", "DocICMSSTCT", nullptr, "CatICMSSTCT", nullptr, V::ISSDia15DaEntrada, true},
    {"DIFAL", "VALORLCTO", nullptr, "DocDIFAL", nullptr, "CatDIFAL", nullptr, V::EmissaoDoDocumento, false},
    {"RetençãoCSLL", "TOTITENS", nullptr, nullptr, nullptr, "CatRetencaoCSLLContratacao", "CatRetCSLLContratacaoTerc", V::FederalDoVencimento, false},
    {"RetençãoCOFINS", "TOTITENS", nullptr, nullptr, nullptr, "CatRetencaoCOFINSContratacao", "CatRetCOFINSContratacaoTerc", V::FederalDoVencimento, false},
    {"RetençãoPIS", "TOTITENS", nullptr, nullptr, nullptr, "CatRetencaoPISContratacao", "CatRetPISContratacaoTerc", V::FederalDoVencimento, false},
    {"RetençãoCSLL_COFINS_PIS", "TOTITENS", nullptr, nullptr, nullptr, "CatRetencaoTributosContratacao", "CatRetTributosContratacaoTerc",
     V::FederalDoVencimento, false},
};

bool Ligado(const char *coluna) { return Parametro(coluna).toUpper() == u"S"; }

db::Field &Campo(db::Dataset &d, const char *campo) { return d.fieldByName(QString::fromUtf8(campo)); }

void Editar(db::Dataset &d)
{
    if (!d.isEditing())
        d.edit();
}

void Gravar(db::Dataset &d)
{
    if (d.isEditing())
        d.post();
}

// A column written where the table has it.
void Escrever(db::Dataset &d, const char *campo, const QVariant &valor)
{
    if (db::Field *f = d.findField(QString::fromUtf8(campo))) {
        const bool soLeitura = f->readOnly();
        f->setReadOnly(false);
        f->setValue(valor);
        f->setReadOnly(soLeitura);
    }
}

bool SemLinha(const db::Dataset &d) { return d.state() != db::DatasetState::Insert && d.isEmpty(); }

// Never stored: an insert under way, or a row the save has not written yet.
bool Nova(const db::Dataset &d) { return d.state() == db::DatasetState::Insert || d.rowStatus() == db::RowStatus::Inserted; }

void ExcluirLinhas(db::Dataset &d)
{
    if (!d.isActive())
        return;
    if (d.state() == db::DatasetState::Insert)
        d.cancel();
    Gravar(d);
    while (!d.isEmpty()) {
        d.first();
        d.remove();
    }
}

bool TerceiroComCategoriaPropria(const TEdicaoDocFinanceiro &e)
{
    if (e.Receber() || !Ligado("UsarCategoriaTerceiros"))
        return false;
    const QVariant fornecedor = Valor(e.TabelaEdicao, "FORNECEDOR");
    if (fornecedor.isNull())
        return false;
    return PrimeiroValor(QStringLiteral("select ETerceiro from FORNEC where FORNECEDOR=:F"), {fornecedor}).toString().trimmed().toUpper()
           == u"S";
}

// The child that the save would change while it is no longer pending is refused; left as it was,
// it stays as it was.
bool QuitadaIntocada(const db::Dataset &d, const QString &tipo, double valor)
{
    if (Nova(d) || SemLinha(d))
        return false;
    const db::Field *situacao = d.findField(QStringLiteral("SITPGTO"));
    const QString antes = situacao ? situacao->oldValue().toString().trimmed().toUpper() : QString();
    if (antes.isEmpty() || antes == u"P")
        return false;
    const double valorAntes = d.findField(QStringLiteral("VALORLCTO")) ? d.findField(QStringLiteral("VALORLCTO"))->oldValue().toDouble() : 0;
    if (valor < kTolerancia || std::abs(valor - valorAntes) > kTolerancia)
        throw EErro(QString::fromUtf8("A despesa vinculada %1 nº %2 não está pendente e não pode ser alterada nem excluída.")
                        .arg(tipo, Texto(d, "NUMINT")));
    return true;
}

// A child without value goes with its lines; the lines of a stored one go now, so that the
// payable's own deletion leaves none of them to a cascade.
void Remover(const ConjuntosDaDespesa &c)
{
    db::Dataset &d = *c.Despesa;
    if (SemLinha(d)) {
        for (db::Dataset *l : {c.Categorias, c.Centros})
            ExcluirLinhas(*l);
        return;
    }
    const bool guardada = !Nova(d);
    Gravar(d);
    for (db::Dataset *l : {c.Categorias, c.Centros}) {
        ExcluirLinhas(*l);
        if (guardada)
            l->applyUpdates();
    }
    if (d.state() == db::DatasetState::Insert)
        d.cancel();
    else
        d.remove();
}

struct ModoDaConclusao {
    bool Reembolso = false;
};

void Completar(TEdicaoDocFinanceiro &e, const QString &tipo, const QString &documento, const QVariant &destino, ModoDaConclusao modo)
{
    const MembroVinculado *membro = MembroDoTipo(tipo);
    const ConjuntosDaDespesa c = ConjuntosDoMembro(e, tipo);
    if (!membro || !c)
        return;
    db::Dataset &d = *c.Despesa;
    db::Dataset &categorias = *c.Categorias;
    const double valor = SemLinha(d) ? 0.0 : Numero(d, membro->CampoDoValor);
    if (QuitadaIntocada(d, tipo, valor))
        return;
    // 1.
    if (valor < kTolerancia) {
        Remover(c);
        return;
    }
    const bool nova = Nova(d);
    if (!categorias.isActive())
        categorias.open();
    // The change of the value fills the category and the due date; a program that filled the
    // child with the handlers off gets them here.
    if (Texto(categorias, "CONTAEV").trimmed().isEmpty()) {
        const QString padrao = CategoriaPadrao(e, *membro);
        if (!padrao.isEmpty()) {
            Editar(categorias);
            Escrever(categorias, "CONTAEV", padrao);
            categorias.post();
        }
    }
    // 2.
    if (!modo.Reembolso
        && (documento.trimmed().isEmpty() || destino.toInt() < 1 || Texto(categorias, "CONTAEV").trimmed().isEmpty()))
        throw EErro(QStringLiteral("Você deve definir o destino, a categoria e o tipo de documento a gerar para a despesa %1. Ir em Banco "
                                   "de Dados/Opções na guia de Serviços e preencher os dados solicitados")
                        .arg(tipo));
    // 3, 4.
    const db::Dataset &m = e.TabelaEdicao;
    Editar(d);
    if (Nulo(d, "DATAVENC")) {
        const QDate vencimento = VencimentoPadrao(e, *membro);
        if (vencimento.isValid())
            Escrever(d, "DATAVENC", QDateTime(vencimento, QTime(0, 0)));
    }
    if (modo.Reembolso) {
        Escrever(d, "CODDOC", Valor(m, "CODDOC"));
        Escrever(d, "NUMDOC", Valor(m, "NUMDOC"));
        Escrever(d, "SERDOC", Valor(m, "SERDOC"));
        Escrever(d, "FORNECEDOR", Valor(m, "CLIENTE"));
        Escrever(d, "HISTORICO", QStringLiteral("Reembolso referente a ") + Texto(m, "HISTORICO"));
    } else {
        Escrever(d, "CODDOC", documento.trimmed());
        Escrever(d, "FORNECEDOR", destino.toInt());
        if (tipo == u"ICMSSTCT")
            Escrever(d, "HISTORICO", QStringLiteral("Retenção do ICMS ST do documento %1 %2-%3")
                                         .arg(Texto(m, "CODDOC"), Texto(m, "NUMDOC"), Texto(m, "SERDOC")));
        Escrever(d, "Obra", Valor(m, "Obra"));
    }
    Escrever(d, "OPERACAO", Valor(m, "OPERACAO"));
    Escrever(d, "DATAEMI", Valor(m, "DATAEMI"));
    Escrever(d, "VALOR", Valor(d, "VALORLCTO"));
    if (nova)
        Escrever(d, "SITPGTO", QStringLiteral("P"));
    const QString local = Texto(m, "LOCAL");
    const QString filial = local.trimmed().isEmpty() ? QString() : BuscarFilialDoLocal(local);
    Escrever(d, "FILIAL", filial.isEmpty() ? QVariant() : QVariant(filial));
    if (UsarAutorizacaoPgto() && !Parametro("AutorizadorDespesas").isEmpty())
        Escrever(d, "Autorizador", Parametro("AutorizadorDespesas"));
    Escrever(d, "LOCAL", Valor(m, "LOCAL"));
    Escrever(d, "TIPO", tipo);
    d.post();
    // 5.
    const double v = Numero(d, "VALORLCTO");
    GravarValorCategoria(v, categorias);
    if (!c.Centros->isActive())
        c.Centros->open();
    ExcluirLinhas(*c.Centros);
    CopiarCentrosDeCusto(e, v, *c.Centros, Texto(categorias, "CONTAEV"), Nulo(d, "DATAVENC") ? QDate() : d.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date());
}

tributos::ConsultasNoBanco ConsultasDoBanco() { return tributos::ConsultasNoBanco(ModuloDados->Empresa, ModuloDados->Geral); }

QVariant DestinoISS(const TEdicaoDocFinanceiro &e)
{
    if (e.DestinoISS >= 1)
        return int(e.DestinoISS);
    const QString local = Texto(e.TabelaEdicao, "LOCAL");
    if (!local.trimmed().isEmpty()) {
        const int doLocal = PrimeiroValor(QStringLiteral("select coalesce(l.ForISS, f.ForISS) from LOCAL l left join FILIAL f on f.FILIAL = "
                                                         "l.FILIAL where l.LOCAL=:L"),
                                          {local})
                                .toInt();
        if (doLocal >= 1)
            return doLocal;
    }
    return Parametro("ForISS").toInt();
}

void Preparar(TEdicaoDocFinanceiro &e, const char *tipo)
{
    const MembroVinculado *m = MembroDoTipo(QString::fromUtf8(tipo));
    if (!m)
        return;
    const QVariant destino = qstrcmp(tipo, "ISS") == 0 ? DestinoISS(e) : QVariant(Parametro(m->Destino).toInt());
    Completar(e, QString::fromUtf8(tipo), Parametro(m->Documento), destino, {});
}

// The IRRF a service entry withholds: its items' IRRF with what the supplier's other service
// notes of the day owe, less what they withheld already.
double IRRFDaContratacao(TEdicaoDocFinanceiro &e, double atual, double *recolhido)
{
    const db::Dataset &m = e.TabelaEdicao;
    const QVariant numint = Nulo(m, "NUMINT") ? QVariant(0) : Valor(m, "NUMINT");
    if (numint.toInt() >= 1)
        e.IRRFCalculadoInternamente = false;
    const QVariantList chave{Valor(m, "FORNECEDOR"), Valor(m, "DATAEMI"), numint};
    const double apurado = PrimeiroValor(QString::fromUtf8("select coalesce(sum(i.QTDE * i.IRRF), 0) from DOCPAGIT i join DOCPAG d on "
                                                           "d.NUMINT = i.NUMINT where d.TIPO in ('Nota de serviço', 'Entrada e serviço') "
                                                           "and d.FORNECEDOR = :F and d.DATAEMI = :D and d.NUMINT <> :N"),
                                         chave)
                               .toDouble();
    *recolhido = PrimeiroValor(QString::fromUtf8("select coalesce(sum(r.VALORLCTO), 0) from DOCPAG r join DOCPAG d on d.NUMINT = "
                                                 "r.DespesaPag where r.Tipo = 'IRRF' and d.TIPO in ('Nota de serviço', 'Entrada e "
                                                 "serviço') and d.FORNECEDOR = :F and d.DATAEMI = :D and d.NUMINT <> :N"),
                                 chave)
                     .toDouble();
    if (!e.IRRFCalculadoInternamente)
        return atual;
    double itens = 0;
    if (db::Dataset *i = e.ItensDoDocumento())
        ParaCadaLinha(*i, [&](db::Dataset &l) { itens += Arredondar(Numero(l, "QTDE") * Numero(l, "IRRF")); });
    const double reter = itens + apurado - *recolhido;
    return reter < kTolerancia ? 0.0 : reter;
}

void IRRFNaContratacao(TEdicaoDocFinanceiro &e)
{
    const ConjuntosDaDespesa c = ConjuntosDoMembro(e, QStringLiteral("IRRF"));
    if (!c)
        return;
    db::Dataset &d = *c.Despesa;
    double recolhido = 0;
    const double reter = IRRFDaContratacao(e, SemLinha(d) ? 0.0 : Numero(d, "VALORLCTO"), &recolhido);
    double valor = 0;
    if (reter >= ParametroNumero("IRRFMin") || recolhido >= kTolerancia)
        valor = reter;
    else if (!e.IRRFCalculadoInternamente && reter > kTolerancia)
        valor = reter;
    const double antes = SemLinha(d) ? 0.0 : Numero(d, "VALORLCTO");
    if (SemLinha(d) && valor < kTolerancia)
        return;
    if (SemLinha(d) || std::abs(antes - valor) > kTolerancia || Nulo(d, "VALORLCTO")) {
        if (SemLinha(d))
            d.append();
        else
            Editar(d);
        Campo(d, "VALORLCTO").setValue(Arredondar(valor));
    }
    Preparar(e, "IRRF");
}

} // namespace despesasvinculadas

bool CategoriasDeTerceiro(const TEdicaoDocFinanceiro &e) { return despesasvinculadas::TerceiroComCategoriaPropria(e); }

double IRRFAReterNaContratacao(TEdicaoDocFinanceiro &e, double atual, double *recolhido)
{
    return despesasvinculadas::IRRFDaContratacao(e, atual, recolhido);
}

std::span<const MembroVinculado> MembrosVinculados() { return despesasvinculadas::Membros; }

const MembroVinculado *MembroDoTipo(const QString &tipo)
{
    for (const MembroVinculado &m : despesasvinculadas::Membros)
        if (tipo.compare(QString::fromUtf8(m.Tipo), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

ConjuntosDaDespesa ConjuntosDoMembro(const TEdicaoDocFinanceiro &e, const QString &tipo)
{
    for (const GrupoDePagar &g : GruposDePagar()) {
        if (tipo.compare(QString::fromUtf8(g.Tipo), Qt::CaseInsensitive) != 0)
            continue;
        const QString componente = QString::fromLatin1(g.Componente);
        ConjuntosDaDespesa c;
        c.Despesa = e.Conjunto(componente);
        c.Categorias = e.Conjunto(componente + QStringLiteral("ev"));
        c.Centros = e.Conjunto(componente + QStringLiteral("cc"));
        if (c.Despesa && !c.Despesa->isActive())
            c.Despesa = nullptr;
        return c;
    }
    return {};
}

db::Dataset *DespesaAberta(const TEdicaoDocFinanceiro &e, const QString &tipo)
{
    for (const GrupoDePagar &g : GruposDePagar())
        if (tipo.compare(QString::fromUtf8(g.Tipo), Qt::CaseInsensitive) == 0)
            for (db::Dataset *conjunto : e.DataSetsDaJanela())
                if (conjunto->isActive() && conjunto->name().compare(QString::fromLatin1(g.Componente), Qt::CaseInsensitive) == 0)
                    return conjunto;
    return nullptr;
}

QString CategoriaPadrao(const TEdicaoDocFinanceiro &e, const MembroVinculado &m)
{
    using namespace despesasvinculadas;
    const int tipo = e.TipoDocumento();
    if (e.Receber() && m.CategoriaVenda && TiposComIssDaReceita.Contem(tipo))
        return Parametro(m.CategoriaVenda);
    const char *propria = m.Categoria;
    const char *terceiro = m.CategoriaTerc;
    // the company's share of an autonomous worker's INSS
    if (tipo == 5 && qstrcmp(m.Tipo, "INSS") == 0) {
        propria = "CatINSSEmpresaRPA";
        terceiro = "CatINSSEmpresaRPATerc";
    }
    if (terceiro && TerceiroComCategoriaPropria(e)) {
        const QString t = Parametro(terceiro);
        if (!t.isEmpty())
            return t;
    }
    return propria ? Parametro(propria) : QString();
}

QDate VencimentoPadrao(const TEdicaoDocFinanceiro &e, const MembroVinculado &m)
{
    using namespace despesasvinculadas;
    const db::Dataset &doc = e.TabelaEdicao;
    const int tipo = e.TipoDocumento();
    const QDate emissao = Campo(const_cast<db::Dataset &>(doc), "DATAEMI").asDateTime().date();
    auto data = [&](const char *coluna) {
        const db::Field *f = CampoDe(doc, QString::fromUtf8(coluna));
        return f ? f->asDateTime().date() : QDate();
    };
    switch (m.Vencimento) {
    case V::Nenhum:
        return {};
    case V::FederalDaEmissao:
    case V::FederalDoVencimento: {
        if (qstrcmp(m.CampoDoValor, "TOTITENS") == 0 && tipo != 4 && tipo != 47)
            return {};
        if (m.Vencimento == V::FederalDaEmissao && qstrcmp(m.Tipo, "INSS") == 0 && !ConjuntoDeTipos{4, 5, 47}.Contem(tipo))
            return {};
        const QDate base = m.Vencimento == V::FederalDaEmissao ? emissao : data("DATAVENC");
        if (!base.isValid())
            return {};
        tributos::ConsultasNoBanco consultas = ConsultasDoBanco();
        return tributos::CalcularVencimentoTributosFederais(consultas, base);
    }
    case V::ISSDoLocal: {
        const QDate base = (tipo == 4 || tipo == 47) ? data("DATENT") : emissao;
        if (!base.isValid())
            return {};
        int dia = 0;
        const QString local = Texto(doc, "LOCAL");
        if (!local.trimmed().isEmpty())
            dia = PrimeiroValor(QStringLiteral("select coalesce(l.DiaVencISS, f.DiaVencISS, 5) from LOCAL l left join FILIAL f on f.FILIAL = "
                                               "l.FILIAL where l.LOCAL=:L"),
                                {local})
                      .toInt();
        tributos::ConsultasNoBanco consultas = ConsultasDoBanco();
        return tributos::CalcularVencimentoISS(consultas, base, dia);
    }
    case V::ISSDia15DaEntrada: {
        const QDate base = data("DATENT");
        if (!base.isValid())
            return {};
        tributos::ConsultasNoBanco consultas = ConsultasDoBanco();
        return tributos::CalcularVencimentoISS(consultas, base, 15);
    }
    case V::DataDoServidor:
        return ModuloDados->ObterDataServidor();
    case V::EmissaoDoDocumento:
        return emissao;
    }
    return {};
}

void CompletarDespesaVinculada(TEdicaoDocFinanceiro &e, const QString &tipo, const QString &documento, const QVariant &destino)
{
    despesasvinculadas::Completar(e, tipo, documento, destino, {});
}

void GravarValorCategoria(double valor, db::Dataset &categorias)
{
    despesasvinculadas::Editar(categorias);
    categorias.fieldByName(QStringLiteral("VALOR")).setValue(valor);
    categorias.post();
}

void RatearNasLinhas(double total, db::Dataset &linhas)
{
    using namespace despesasvinculadas;
    double soma = 0;
    int n = 0;
    ParaCadaLinha(linhas, [&](db::Dataset &l) {
        soma += Numero(l, "VALOR");
        ++n;
    });
    double restante = total;
    int vistas = 0;
    ParaCadaLinha(linhas, [&](db::Dataset &l) {
        ++vistas;
        const double v = vistas == n                      ? Arredondar(restante)
                         : std::abs(soma) > kTolerancia ? Arredondar(total * Numero(l, "VALOR") / soma)
                                                        : Arredondar(total / n);
        restante -= v;
        l.edit();
        l.fieldByName(QStringLiteral("VALOR")).setValue(v);
        l.post();
    });
}

void CopiarCentrosDeCusto(TEdicaoDocFinanceiro &e, double valor, db::Dataset &centros, const QString &categoria, const QDate &vencimento)
{
    using namespace despesasvinculadas;
    db::Dataset *doDocumento = e.Conjunto(QStringLiteral("qryDocpagcc"));
    if (!doDocumento || !doDocumento->isActive())
        return;
    std::vector<std::pair<QString, double>> somas; // in the order the centres first appear
    ParaCadaLinha(*doDocumento, [&](db::Dataset &l) {
        const QString centro = Texto(l, "CONTACC");
        auto it = std::find_if(somas.begin(), somas.end(), [&](const auto &s) { return s.first == centro; });
        if (it == somas.end())
            somas.emplace_back(centro, Numero(l, "VALOR"));
        else
            it->second += Numero(l, "VALOR");
    });
    for (const auto &[centro, soma] : somas) {
        centros.append();
        Escrever(centros, "VALOR", soma);
        Escrever(centros, "CONTACC", centro);
        Escrever(centros, "CONTAEV", categoria);
        if (e.Previsao && vencimento.isValid() && centros.findField(QStringLiteral("NUMPREV")))
            if (const int previsao = LocalizarPrevisaoDoMes(false, categoria, centro, vencimento); previsao > 0)
                Escrever(centros, "NUMPREV", previsao);
        centros.post();
    }
    if (!somas.empty())
        RatearNasLinhas(valor, centros);
}

void GerarDespesasVinculadas(TEdicaoDocFinanceiro &e)
{
    using namespace despesasvinculadas;
    const int tipo = e.TipoDocumento();
    if (TiposComIssDaReceita.Contem(tipo) && e.Receber()) {
        Preparar(e, "ISS");
    } else if (!e.Receber()) {
        switch (tipo) {
        case 4:
        case 47:
            Preparar(e, "INSS");
            IRRFNaContratacao(e);
            if (e.Estado.Parametros.RetemISS)
                Preparar(e, "ISS");
            break;
        case 5:
            Preparar(e, "INSS");
            Preparar(e, "INSSRPA");
            Preparar(e, "ISS");
            if (e.Estado.Parametros.RetemSestSenatRPA)
                Preparar(e, "SESTSENAT");
            Preparar(e, "IRRF");
            break;
        case 38:
            Preparar(e, "IRRF");
            break;
        default:
            break;
        }
    }
    if (!e.Receber() && (tipo == 30 || tipo == 23) && e.Estado.Parametros.ICMSSTCTConfigurado)
        PrepararDespesaICMSSTFrete(e);
}

void PrepararDespesaICMSSTFrete(TEdicaoDocFinanceiro &e) { despesasvinculadas::Preparar(e, "ICMSSTCT"); }

void PrepararDespesaISS(TEdicaoDocFinanceiro &e) { despesasvinculadas::Preparar(e, "ISS"); }

int ColetorDoISS(TEdicaoDocFinanceiro &e)
{
    if (db::Dataset *iss = e.Conjunto(QStringLiteral("qryISS")); iss && iss->isActive() && !iss->isEmpty())
        if (const db::Field *f = iss->findField(QStringLiteral("FORNECEDOR")); f && f->asInteger() >= 1)
            return f->asInteger();
    return despesasvinculadas::DestinoISS(e).toInt();
}

void PrepararReembolsoRetornoVenda(TEdicaoDocFinanceiro &e)
{
    despesasvinculadas::Completar(e, QStringLiteral("Comum"), QString(), QVariant(), {.Reembolso = true});
}

void PrepararDespesaDIFAL(TEdicaoDocFinanceiro &e)
{
    using namespace despesasvinculadas;
    if (e.DestinoDIFAL == 0 && !e.UFDestino.trimmed().isEmpty()) {
        tributos::ConsultasNoBanco consultas = ConsultasDoBanco();
        if (const auto estado = consultas.Estado(e.UFDestino))
            e.DestinoDIFAL = estado->ReceitaEstadual.trimmed().toInt();
    }
    Completar(e, QStringLiteral("DIFAL"), Parametro("DocDIFAL"), int(e.DestinoDIFAL), {});
}

void RatearDespesasNosItens(TEdicaoDocFinanceiro &e)
{
    using namespace despesasvinculadas;
    const int tipo = e.TipoDocumento();
    if (!ConjuntoDeTipos{7, 8, 9, 47}.Contem(tipo) && !(tipo == 28 && !e.Receber()))
        return;
    db::Dataset *itens = e.ItensDoDocumento();
    if (!itens || !itens->isActive())
        return;
    const std::vector<tributos::Escritas> r =
        tributos::RatearDespesasNosItens(e.ContextoDosTributos(), e.CabecalhoDosTributos(), e.ItensDosTributos(*itens));
    std::size_t i = 0;
    ParaCadaLinha(*itens, [&](db::Dataset &d) {
        if (i < r.size() && !r[i].empty()) {
            e.EscreverNoItem(d, r[i]);
            Gravar(d);
        }
        ++i;
    });
}

void AlterarValorDaDespesa(TEdicaoDocFinanceiro &e, const QString &tipo, db::Field &campo)
{
    using namespace despesasvinculadas;
    const MembroVinculado *m = MembroDoTipo(tipo);
    ExecucaoDoTributo execucao(e, QStringLiteral("qry%1%2Change").arg(tipo, QString::fromLatin1(m ? m->CampoDoValor : "")), e.Interativo);
    const ConjuntosDaDespesa c = ConjuntosDoMembro(e, tipo);
    if (!execucao || !m || !c)
        return;
    db::Dataset &d = campo.dataset();
    db::Dataset &categorias = *c.Categorias;
    if (!categorias.isActive())
        categorias.open();
    // A service entry's IRRF follows the items and the supplier's day; a value the operator
    // typed over it may be kept, and then no longer follows them.
    if (tipo == u"IRRF" && (e.TipoDocumento() == 4 || e.TipoDocumento() == 47)) {
        // typed: the value comes from the text the operator left in its edit
        const auto *edicao = e.findChild<TDBEdicao *>(QStringLiteral("edtValorIRRFContratacao"));
        const bool doOperador = edicao && edicao->Link() && edicao->Link()->isModified() && edicao->Campo() == &campo;
        const bool digitado = std::exchange(e.IRRFDigitado, false) || doOperador;
        double recolhido = 0;
        const double reter = IRRFDaContratacao(e, campo.asFloat(), &recolhido);
        if (std::abs(campo.asFloat() - reter) > kTolerancia) {
            if (digitado
                && MensagemPergunta(QStringLiteral("O valor de IR a reter informado difere daquele que o sistema calculou. Se o valor "
                                                   "informado for mantido, o valor do IR não será mais calculado internamente durante "
                                                   "este lançamento. Você deseja manter o valor informado ?"),
                                    4 | 0x100)
                       == 6) {
                e.IRRFCalculadoInternamente = false;
            } else {
                e.IRRFCalculadoInternamente = true;
                if (d.isEditing())
                    campo.setValue(Arredondar(reter));
            }
        }
    }
    if (campo.asFloat() < kTolerancia) {
        if (!Nulo(d, "DATAVENC"))
            Campo(d, "DATAVENC").clear();
        if (tipo == u"ICMSSTCT" && !Nulo(d, "HISTORICO"))
            Campo(d, "HISTORICO").clear();
        if (categorias.state() == db::DatasetState::Insert)
            categorias.cancel();
        else if (!categorias.isEmpty())
            categorias.remove();
    } else {
        if (Texto(d, "DATAVENC").trimmed().isEmpty()) {
            const QDate vencimento = VencimentoPadrao(e, *m);
            if (vencimento.isValid()) {
                Campo(d, "DATAVENC").setValue(QDateTime(vencimento, QTime(0, 0)));
                if (tipo == u"IRRF" && (e.TipoDocumento() == 4 || e.TipoDocumento() == 47))
                    Campo(d, "SITPGTO").setValue(QStringLiteral("P"));
            }
        }
        if (Texto(categorias, "CONTAEV").trimmed().isEmpty()) {
            const QString padrao = CategoriaPadrao(e, *m);
            if (!padrao.isEmpty()) {
                if (categorias.isEditing())
                    ;
                else if (categorias.isEmpty())
                    categorias.append();
                else
                    categorias.edit();
                Campo(categorias, "CONTAEV").setValue(padrao);
            }
        }
    }
    sf::CalcularValorLancamento(e);
    // the settlement's entry follows the value the payables leave to settle
    if (m->ReescalaQuitacao && e.IntegracaoContabil) {
        db::Dataset *cabecalhos = e.Conjunto(QStringLiteral("qryLcba2hdr"));
        db::Dataset *linhas = e.Conjunto(QStringLiteral("qryLcba2"));
        if (cabecalhos && linhas && cabecalhos->isActive() && linhas->isActive() && !linhas->isEmpty()
            && Texto(*cabecalhos, "Tipo").trimmed().compare(QString::fromUtf8("Quitação"), Qt::CaseInsensitive) == 0) {
            const db::Dataset &doc = e.TabelaEdicao;
            const double outros = Numero(doc, "OUTROS");
            sf::LinhasContabeisPeloPrograma programa(e);
            AjustarValorTotal(*linhas, Numero(doc, "VALOR") + Numero(doc, "ACRESCIMO") + (outros > kTolerancia ? outros : 0.0));
        }
    }
}

void LigarDespesasVinculadas(TEdicaoDocFinanceiro &e)
{
    const QPointer<TEdicaoDocFinanceiro> eu(&e);
    const std::shared_ptr<const bool> vivo = e.Vivo();
    for (const MembroVinculado &m : MembrosVinculados()) {
        const QString tipo = QString::fromUtf8(m.Tipo);
        if (tipo == u"DIFAL")
            continue;
        // by the window's list, which opens none of them
        db::Dataset *d = nullptr;
        for (const GrupoDePagar &g : GruposDePagar())
            if (tipo.compare(QString::fromUtf8(g.Tipo), Qt::CaseInsensitive) == 0)
                for (db::Dataset *conjunto : e.DataSetsDaJanela())
                    if (conjunto->name().compare(QString::fromLatin1(g.Componente), Qt::CaseInsensitive) == 0)
                        d = conjunto;
        if (!d)
            continue;
        const QString campo = QString::fromLatin1(m.CampoDoValor);
        auto aberto = [eu, vivo, tipo, campo](db::Dataset &conjunto) {
            if (!*vivo || !eu)
                return;
            if (db::Field *f = conjunto.findField(campo))
                f->onChange.chain([eu, vivo, tipo](db::Field &valor) {
                    if (*vivo && eu)
                        AlterarValorDaDespesa(*eu, tipo, valor);
                });
            const int k = eu->TipoDocumento();
            if (tipo == u"ISS" && ConjuntoDeTipos{1, 4, 5, 42, 47}.Contem(k) && leitura::Numero(conjunto, "FORNECEDOR") >= 1)
                eu->DestinoISS = leitura::Numero(conjunto, "FORNECEDOR");
        };
        d->afterOpen.chain(aberto);
        if (d->isActive())
            aberto(*d);
    }
}

} // namespace sf
