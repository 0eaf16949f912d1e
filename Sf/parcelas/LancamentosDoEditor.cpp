#include "Sf/parcelas/LancamentosDoEditor.h"

#include "Cb/EdicaoContabilizacaoPorCC.h"
#include "Cb/LancamentosDaProvisao.h"
#include "Cb/motor/Motor.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/AberturaDoDocumento.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/ExtrasDosItens.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/parcelas/EntradaDaProvisao.h"
#include "Sf/impostos/RetencoesDoDocumento.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"

#include "platform/db/Connection.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/ui/Modal.h"
#include <QLabel>
#include <QPointer>

#include <QObject>

#include <algorithm>
#include <map>

namespace sf {

namespace {

using namespace leitura;

const QString TipoProvisao = QString::fromUtf8("Provisão");
const QString TipoQuitacao = QString::fromUtf8("Quitação");

// The document's person: his ledger and advance accounts, and whether he posts provisions. A
// return of goods (kind 20) reads the supplier's side.
struct PessoaDoDocumento {
    QString Conta, Adiantamento;
    bool Contabiliza = true;
};

PessoaDoDocumento Pessoa(TEdicaoDocFinanceiro &e)
{
    PessoaDoDocumento p;
    const QVariant numero = Valor(e.TabelaEdicao, e.Receber() ? "CLIENTE" : "FORNECEDOR");
    if (numero.isNull() || numero.toInt() < 1)
        return p;
    const bool cliente = e.Receber() && e.TipoDocumento() != 20;
    const auto d = Consulta(cliente ? QString::fromUtf8("select CODCTA, CODCTAAdiantamento, \"Contabilizar Provisão\" from CLIENTE where CLIENTE=:N")
                                    : QString::fromUtf8("select CODCTA, CODCTAAdiantamento, \"Contabilizar Provisão\" from FORNEC where FORNECEDOR=:N"),
                            {numero});
    if (d->isEmpty())
        return p;
    p.Conta = d->field(0).asString().trimmed();
    p.Adiantamento = d->field(1).asString().trimmed();
    p.Contabiliza = d->field(2).asString().trimmed() != u"N";
    return p;
}

// The category lines' accounts and values.
std::vector<std::pair<QString, double>> CategoriasDoDocumento(TEdicaoDocFinanceiro &e)
{
    std::vector<std::pair<QString, double>> r;
    db::Dataset *categorias = e.Conjunto(QStringLiteral("qryDocpagev"));
    if (!categorias || !categorias->isActive())
        return r;
    if (categorias->isEditing())
        categorias->post();
    ParaCadaLinha(*categorias, [&r](db::Dataset &l) {
        r.emplace_back(ResolverConta(ModuloDados->Empresa, Texto(l, "CONTAEV"), {}), Numero(l, "VALOR"));
    });
    return r;
}

// The cost-centre lines' codes and values.
std::vector<std::pair<QString, double>> CentrosDoDocumento(TEdicaoDocFinanceiro &e)
{
    std::vector<std::pair<QString, double>> r;
    db::Dataset *centros = e.Conjunto(QStringLiteral("qryDocpagcc"));
    if (!centros || !centros->isActive())
        return r;
    if (centros->isEditing())
        centros->post();
    ParaCadaLinha(*centros, [&r](db::Dataset &l) {
        if (!Texto(l, "CONTACC").trimmed().isEmpty())
            r.emplace_back(Texto(l, "CONTACC").trimmed(), Numero(l, "VALOR"));
    });
    return r;
}

void DebitosPrimeiro(std::vector<TLinhaContabil> &linhas)
{
    std::stable_partition(linhas.begin(), linhas.end(), [](const TLinhaContabil &l) { return l.DebitoCredito == u'D'; });
}

// The lines data set ready to take the entry of `tipo`: the one showing its header, or, when the
// document has no header of that type, showing a new one. Null when the entry's header exists
// but another is shown, whose lines moving the headers would drop.
db::Dataset *LinhasParaOLancamento(TEdicaoDocFinanceiro &e, const QString &tipo)
{
    db::Dataset *cabecalhos = e.Conjunto(QStringLiteral("qryLcba2hdr"));
    db::Dataset *linhas = e.Conjunto(QStringLiteral("qryLcba2"));
    if (!cabecalhos || !linhas || !cabecalhos->isActive() || !linhas->isActive())
        return nullptr;
    if (cabecalhos->isEditing())
        cabecalhos->post();
    EncerrarLinhaContabil(*linhas);
    const auto doTipo = [&] { return Texto(*cabecalhos, "Tipo").compare(tipo, Qt::CaseInsensitive) == 0; };
    if (!cabecalhos->isEmpty() && doTipo())
        return linhas;
    // Lines typed before any header stand for the provision.
    if (cabecalhos->isEmpty() && tipo == TipoProvisao && !linhas->isEmpty()) {
        cabecalhos->append();
        cabecalhos->fieldByName(QStringLiteral("Tipo")).setValue(tipo);
        cabecalhos->post();
        return linhas;
    }
    if (!cabecalhos->lookup(QStringLiteral("Tipo"), tipo, QStringLiteral("Tipo")).isNull())
        return nullptr;
    if (!linhas->isEmpty())
        return nullptr;
    cabecalhos->append();
    cabecalhos->fieldByName(QStringLiteral("Tipo")).setValue(tipo);
    cabecalhos->post();
    return linhas;
}

// The entries waiting for a header, by type.
class LancamentosPendentes : public QObject {
public:
    explicit LancamentosPendentes(QObject *dono) : QObject(dono) { setObjectName(QStringLiteral("LancamentosPendentes")); }
    std::map<QString, std::vector<TLinhaContabil>> Linhas;
};

LancamentosPendentes &Pendentes(TEdicaoDocFinanceiro &e)
{
    auto *p = e.findChild<LancamentosPendentes *>(QStringLiteral("LancamentosPendentes"), Qt::FindDirectChildrenOnly);
    return p ? *p : *new LancamentosPendentes(&e);
}

} // namespace

namespace {
constexpr const char *PropriedadeSoCabecalho = "_ProvisaoSoComCabecalho";
}

bool ProvisaoSoComCabecalho(const TEdicaoDocFinanceiro &e) { return e.property(PropriedadeSoCabecalho).toBool(); }

std::optional<std::vector<TLinhaContabil>> LinhasDaProvisaoDoDocumento(TEdicaoDocFinanceiro &e, bool *soCabecalho)
{
    namespace pv = ctb::provisao;
    if (soCabecalho)
        *soCabecalho = false;
    if (!e.IntegracaoContabil || !e.TabelaEdicao.isActive())
        return std::nullopt;
    // Built whole from the document before any line of the old entry is touched: a failure
    // leaves the old entry as it was.
    const auto sumidouro = NovoSumidouroDaProvisao();
    const pv::TResultadoDaProvisao r = pv::Reconstruir(EntradaDaProvisao(e), *sumidouro);
    std::vector<TLinhaContabil> linhas;
    switch (r.Desfecho) {
    case pv::TDesfecho::Nada:
    case pv::TDesfecho::Manter:
        return std::nullopt;
    case pv::TDesfecho::SemLinhas:
        if (soCabecalho)
            *soCabecalho = true;
        return linhas;
    case pv::TDesfecho::Limpar:
        return linhas;
    case pv::TDesfecho::Linhas:
        break;
    }
    // The lines keep the person and works the builders gave them (a withheld tax its collector;
    // the save stamps the document's person on a line without one), and cost centres only when
    // the accounts use them: the parts split by what is not written are one line again.
    std::vector<pv::TLinhaDaProvisao> feitas = r.Linhas;
    if (!e.Estado.Parametros.UsarCentroDeCustoNaCtb)
        for (pv::TLinhaDaProvisao &l : feitas)
            l.CentroDeCusto.clear();
    feitas = pv::Agrupar(feitas);
    for (const pv::TLinhaDaProvisao &l : feitas) {
        TLinhaContabil n;
        n.Conta = l.Conta;
        n.DebitoCredito = l.Lado;
        n.Valor = l.Valor;
        n.Historico = l.Historico;
        n.Tipo = l.Tipo;
        n.CentroDeCusto = l.CentroDeCusto;
        n.Cadastro = l.Cadastro;
        n.Obra = l.Obra;
        linhas.push_back(n);
    }
    DebitosPrimeiro(linhas);
    return linhas;
}

std::optional<std::vector<TLinhaContabil>> LinhasDaQuitacaoDoDocumento(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    if (!e.IntegracaoContabil || !m.isActive() || Texto(m, "SITPGTO") != u"Q" || !ValorPositivo(Numero(m, "VALOR")))
        return std::nullopt;
    const bool receber = e.Receber();
    const QString lado = receber ? QStringLiteral("RC") : QStringLiteral("PG");
    const PessoaDoDocumento pessoa = Pessoa(e);
    // A new advance takes its document type before its lines.
    const bool adiantamento = e.TipoDocumento() == 40;
    if (adiantamento && m.state() == db::DatasetState::Insert && m.findField(QStringLiteral("Tipo")))
        m.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Adiantamento"));

    TDadosContabeisDaQuitacao d;
    d.Receber = receber;
    const QVariant conta = Valor(m, "CODCONTA");
    if (!conta.isNull())
        d.ContaBanco = PrimeiroValor(QStringLiteral("select CODCTA from CONTA where CODCONTA=:C"), {conta}).toString().trimmed();
    d.Valor = Numero(m, "VALOR");
    d.ValorPago = Numero(m, "VALORPAGO");
    d.Acrescimo = Numero(m, "ACRESCIMO");
    d.Desconto = Numero(m, "DESCONTO");
    d.Outros = Numero(m, "OUTROS");
    d.ContaAcrescimo = ResolverConta(ModuloDados->Empresa, Texto(m, "CONTAEVACR"), QStringLiteral("CtbAcrescimos") + lado);
    d.ContaDesconto = ResolverConta(ModuloDados->Empresa, Texto(m, "CONTAEVDES"), QStringLiteral("CtbDescontos") + lado);
    d.ContaOutros = ResolverConta(ModuloDados->Empresa, Texto(m, "CONTAEVOUT"), QStringLiteral("CtbOutros") + lado);
    d.Historico = Texto(m, "HISTORICO");
    // The provision already posted the person against the categories: the settlement clears the
    // person. A person without provisions posts the categories here.
    const char *tipoDaPessoa = "Cadastro na quitação";
    if (adiantamento) {
        d.Categorias = {{pessoa.Adiantamento, d.Valor}};
        tipoDaPessoa = "Adiantamento";
    } else if (pessoa.Contabiliza) {
        d.Categorias = {{pessoa.Conta, d.Valor}};
    } else {
        d.Categorias = CategoriasDoDocumento(e);
        tipoDaPessoa = nullptr;
    }
    // An empty account stays on its line, for the entry's check to name.
    for (auto &c : d.Categorias)
        if (c.first.isEmpty())
            c.first = QStringLiteral(" ");
    if (d.ContaBanco.isEmpty())
        d.ContaBanco = QStringLiteral(" ");
    std::vector<TLinhaContabil> linhas = LinhasDaQuitacao(d);
    for (TLinhaContabil &l : linhas) {
        l.Conta = l.Conta.trimmed();
        if (tipoDaPessoa && l.Tipo == u"Categoria")
            l.Tipo = QString::fromUtf8(tipoDaPessoa);
        else if (adiantamento && l.Tipo == QString::fromUtf8("Banco na quitação"))
            l.Tipo = QStringLiteral("Adiantamento: Banco");
    }
    DebitosPrimeiro(linhas);
    return linhas;
}

void RefazerLancamentoDoDocumento(TEdicaoDocFinanceiro &e, const QString &tipo)
{
    const bool provisao = tipo.compare(TipoProvisao, Qt::CaseInsensitive) == 0;
    if (!provisao && tipo.compare(TipoQuitacao, Qt::CaseInsensitive) != 0)
        return;
    const QString chave = provisao ? TipoProvisao : TipoQuitacao;
    // the rules' and templates' errors shown once when the rebuild ends (or the save holding it)
    TErrosDoLancamentoNaTela erros;
    // Computed whole before a line is touched.
    bool soCabecalho = false;
    std::optional<std::vector<TLinhaContabil>> novas = provisao ? LinhasDaProvisaoDoDocumento(e, &soCabecalho) : LinhasDaQuitacaoDoDocumento(e);
    if (provisao && novas)
        e.setProperty(PropriedadeSoCabecalho, soCabecalho);
    // Each line without a cost centre split over the document's, then the equal ones merged.
    // (the provision's builders split their own lines and leave the branch's without one)
    if (novas && !novas->empty() && !provisao && e.Estado.Parametros.UsarCentroDeCustoNaCtb)
        *novas = Agrupar(DistribuirPorCentrosDeCusto(*novas, CentrosDoDocumento(e)));
    Pendentes(e).Linhas.erase(chave);
    if (!novas)
        return;
    db::Dataset *cabecalhos = e.Conjunto(QStringLiteral("qryLcba2hdr"));
    if (novas->empty() && (!cabecalhos || !cabecalhos->isActive() || cabecalhos->isEmpty()))
        return;
    LinhasContabeisPeloPrograma programa(e);
    db::Dataset *linhas = LinhasParaOLancamento(e, tipo);
    if (!linhas) {
        // The other entry is shown and this one has no header yet: its lines wait for the save.
        if (!novas->empty() && cabecalhos && cabecalhos->isActive()
            && cabecalhos->lookup(QStringLiteral("Tipo"), tipo, QStringLiteral("Tipo")).isNull())
            Pendentes(e).Linhas[chave] = *novas;
        return;
    }
    linhas->disableControls();
    try {
        linhas->first();
        while (!linhas->isEmpty())
            linhas->remove();
        for (const TLinhaContabil &l : *novas) {
            linhas->append();
            linhas->fieldByName(QStringLiteral("A02_CODCTA")).setValue(l.Conta.isEmpty() ? QVariant() : QVariant(l.Conta));
            linhas->fieldByName(QStringLiteral("A02_D_C")).setValue(QString(l.DebitoCredito));
            linhas->fieldByName(QStringLiteral("A02_VALOR")).setValue(l.Valor);
            linhas->fieldByName(QStringLiteral("A02_HISTOR")).setValue(l.Historico.isEmpty() ? QVariant() : QVariant(l.Historico));
            linhas->fieldByName(QStringLiteral("Tipo")).setValue(l.Tipo.left(30));
            if (db::Field *cc = linhas->findField(QStringLiteral("CONTACC")); cc && !l.CentroDeCusto.isEmpty())
                cc->setValue(l.CentroDeCusto);
            if (db::Field *cadastro = linhas->findField(QStringLiteral("NUMCAD")); cadastro && l.Cadastro > 0)
                cadastro->setValue(l.Cadastro);
            if (db::Field *obra = linhas->findField(QStringLiteral("Obra")); obra && l.Obra > 0)
                obra->setValue(l.Obra);
            linhas->post();
        }
    } catch (...) {
        linhas->enableControls();
        throw;
    }
    linhas->enableControls();
    linhas->first();
}

const std::vector<TLinhaContabil> *LancamentoPendente(TEdicaoDocFinanceiro &e, const QString &tipo)
{
    const auto &linhas = Pendentes(e).Linhas;
    for (const auto &[t, l] : linhas)
        if (t.compare(tipo, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

void DescartarLancamentosPendentes(TEdicaoDocFinanceiro &e) { Pendentes(e).Linhas.clear(); }

namespace {
constexpr const char *PropriedadeDoPrograma = "_LinhasContabeisPeloPrograma";
}

LinhasContabeisPeloPrograma::LinhasContabeisPeloPrograma(TEdicaoDocFinanceiro &e)
    : editor_(e), antes_(e.property(PropriedadeDoPrograma).toInt())
{
    editor_.setProperty(PropriedadeDoPrograma, antes_ + 1);
}

LinhasContabeisPeloPrograma::~LinhasContabeisPeloPrograma() { editor_.setProperty(PropriedadeDoPrograma, antes_); }

void VerificarEdicaoDaLinhaContabil(TEdicaoDocFinanceiro &e, const db::Dataset &linhas)
{
    if (e.property(PropriedadeDoPrograma).toInt() > 0 || Parametro("UsarCategoriaPorItem") != u"S")
        return;
    if (Texto(linhas, "Tipo").trimmed().compare(QStringLiteral("Categoria"), Qt::CaseInsensitive) == 0)
        throw EErro(QString::fromUtf8("Esta linha não pode ser alterada por estar vinculada à uma categoria"));
}

void LigarGuardaDasLinhasContabeis(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    e.Manipuladores.qryLcba2ProBeforeEdit = [editor](db::Dataset &d) { VerificarEdicaoDaLinhaContabil(*editor, d); };
    QPointer<TEdicaoDocFinanceiro> vivo(editor);
    for (const auto &[ligacao, tipo] : {std::pair{e.lblDistribuirCCPro, TipoProvisao}, std::pair{e.lblDistribuirCCQui, TipoQuitacao}})
        AoClicarNaLigacao(e, ligacao,
                          ligacao == e.lblDistribuirCCPro ? QStringLiteral("TEdicaoDocFinanceiro::lblDistribuirCCProClick")
                                                          : QStringLiteral("TEdicaoDocFinanceiro::lblDistribuirCCQuiClick"),
                          [vivo, tipo] {
                              if (vivo)
                                  lblDistribuirCCClick(*vivo, tipo);
                          });
}

bool lblDistribuirCCClick(TEdicaoDocFinanceiro &e, const QString &tipo)
{
    db::Dataset *linhas = LinhasParaOLancamento(e, tipo);
    if (!linhas)
        return false;
    auto *janela = e.findChild<TEdicaoContabilizacaoPorCC *>(QString(), Qt::FindDirectChildrenOnly);
    if (!janela)
        janela = new TEdicaoContabilizacaoPorCC(&e);
    TEdicaoDocFinanceiro *editor = &e;
    janela->AntesDeRegistrar = [editor] {
        if (!editor->TabelaEdicao.isEditing())
            editor->TabelaEdicao.edit();
    };
    janela->Preparar(linhas);
    if (ui::runModal(janela) != QDialog::Accepted)
        return true;
    linhas->append();
    QWidget *grade = tipo == TipoProvisao ? static_cast<QWidget *>(e.grdLctctbPro) : static_cast<QWidget *>(e.grdLctctbQui);
    if (grade && grade->isVisible())
        grade->setFocus();
    return true;
}

void EncerrarLinhaContabil(db::Dataset &linhas)
{
    if (linhas.state() == db::DatasetState::Insert && !linhas.modified())
        linhas.cancel();
    else if (linhas.isEditing())
        linhas.post();
}

void GravarLancamentosPendentes(TEdicaoDocFinanceiro &e)
{
    LancamentosPendentes &p = Pendentes(e);
    if (p.Linhas.empty() || !e.IntegracaoContabil)
        return;
    db::Dataset &m = e.TabelaEdicao;
    const int numint = Valor(m, "NUMINT").toInt();
    if (numint < 1)
        return;
    const bool receber = e.Receber();
    const QString chave = receber ? QStringLiteral("ChaveDocrec") : QStringLiteral("ChaveDocpag");
    const QVariant pessoa = Valor(m, receber ? "CLIENTE" : "FORNECEDOR");
    QVariant filial, scp;
    if (const QString local = Texto(m, "LOCAL"); !local.isEmpty()) {
        const auto d = Consulta(QStringLiteral("select FILIAL, SCP from LOCAL where LOCAL=:L"), {local});
        if (!d->isEmpty()) {
            filial = d->field(0).value();
            scp = d->field(1).value();
        }
    }
    for (const auto &[tipo, linhas] : p.Linhas) {
        if (linhas.empty())
            continue;
        // A header of the type written meanwhile (by this save or an earlier one) keeps its own lines.
        if (PrimeiroValor(QStringLiteral("select count(*) from LCBA2Hdr where Tipo=:T and %1=:N").arg(chave), {tipo, numint}).toInt() > 0)
            continue;
        const bool provisao = tipo == TipoProvisao;
        const QDate data = provisao ? DataContabilProvisao(e) : Valor(m, "DATAPGTO").toDateTime().date();
        // Both entries are the posting engine's to write, at their own date.
        ctb::TCabecalhoDoLancamento h;
        h.Data = data;
        h.Tipo = tipo;
        h.Filial = filial.toString().trimmed();
        if (Parametro("UsarSCPNaCtb") == u"S")
            h.SCP = scp.toInt();
        (receber ? h.ChaveDocrec : h.ChaveDocpag) = numint;
        std::vector<TLinhaContabil> comPessoa = linhas;
        for (TLinhaContabil &l : comPessoa)
            l.Cadastro = pessoa.toInt();
        GravarLancamentoContabil(ModuloDados->Empresa, h, comPessoa, 0, false);
    }
}

} // namespace sf
