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
#include "Quitacao/Quitacao.h"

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

// The document's rows as the posting engine reads a settlement's: its categories, and its cost
// centres split for `valor` (by their values, the rest on the last), as the database's
// `ListaCCeCat` gives a saved document's; without cost centres the categories stand for them,
// without either one row holds the whole value. Local copies: the editor's rows stay as they are.
struct ClassificacaoDaQuitacao {
    db::Dataset Categorias{QStringLiteral("qryCategoriasDaQuitacao")};
    db::Dataset Centros{QStringLiteral("qryCentrosDaQuitacao")};
};

std::unique_ptr<ClassificacaoDaQuitacao> ClassificacaoDoDocumento(TEdicaoDocFinanceiro &e, double valor)
{
    auto c = std::make_unique<ClassificacaoDaQuitacao>();
    const QVariant numint = Valor(e.TabelaEdicao, "NUMINT");
    const auto declarar = [](db::Dataset &d, std::initializer_list<std::pair<const char *, db::FieldType>> colunas) {
        d.setLocal(true);
        for (const auto &[nome, tipo] : colunas)
            d.addField(QString::fromLatin1(nome), tipo, tipo == db::FieldType::String ? 20 : 0);
        d.open();
    };
    declarar(c->Categorias, {{"NUMDOC", db::FieldType::Integer}, {"CONTAEV", db::FieldType::String}, {"VALOR", db::FieldType::Float},
                             {"id", db::FieldType::Integer}});
    declarar(c->Centros, {{"NUMDOC", db::FieldType::Integer}, {"CONTACC", db::FieldType::String}, {"VALOR", db::FieldType::Float},
                          {"CONTAEV", db::FieldType::String}, {"ID", db::FieldType::Integer}, {"Obra", db::FieldType::Integer}});
    struct Parte {
        QVariant Centro, Categoria, Obra;
        double Valor;
    };
    std::vector<Parte> partes;
    const auto ler = [&](const char *componente, bool centros) {
        db::Dataset *d = e.Conjunto(QString::fromLatin1(componente));
        if (!d || !d->isActive())
            return;
        if (d->isEditing())
            d->post();
        ParaCadaLinha(*d, [&](db::Dataset &l) {
            if (centros)
                partes.push_back({Valor(l, "CONTACC"), Valor(l, "CONTAEV"), e.Receber() ? QVariant() : Valor(l, "Obra"), Numero(l, "VALOR")});
            else
                partes.push_back({QVariant(), Valor(l, "CONTAEV"), QVariant(), Numero(l, "VALOR")});
        });
    };
    ler("qryDocpagev", false);
    for (const Parte &p : partes) {
        c->Categorias.append();
        c->Categorias.fieldByName(QStringLiteral("NUMDOC")).setValue(numint);
        c->Categorias.fieldByName(QStringLiteral("CONTAEV")).setValue(p.Categoria);
        c->Categorias.fieldByName(QStringLiteral("VALOR")).setValue(p.Valor);
        c->Categorias.post();
    }
    const std::vector<Parte> categorias = partes;
    partes.clear();
    ler("qryDocpagcc", true);
    if (partes.empty())
        partes = categorias;
    if (partes.empty())
        partes.push_back({QVariant(), QVariant(), QVariant(), valor});
    double soma = 0, dado = 0;
    for (const Parte &p : partes)
        soma += p.Valor;
    for (size_t i = 0; i < partes.size(); ++i) {
        double parte = NaoZero(soma) ? Arredondar(valor * partes[i].Valor / soma) : Arredondar(valor / double(partes.size()));
        if (i + 1 == partes.size())
            parte = Arredondar(valor - dado);
        dado += parte;
        c->Centros.append();
        c->Centros.fieldByName(QStringLiteral("NUMDOC")).setValue(numint);
        c->Centros.fieldByName(QStringLiteral("CONTACC")).setValue(partes[i].Centro);
        c->Centros.fieldByName(QStringLiteral("VALOR")).setValue(parte);
        c->Centros.fieldByName(QStringLiteral("CONTAEV")).setValue(partes[i].Categoria);
        c->Centros.fieldByName(QStringLiteral("Obra")).setValue(partes[i].Obra);
        c->Centros.post();
    }
    return c;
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

// What the settlement of the document shown withholds, as the settlement windows give it to the
// posting engine, when the value paid was typed less those taxes. The editor proposes the whole
// value as paid: withholding on top of it would post the person beyond his value.
static ctb::TContabilizacao::TValoresDaRevisao RetidoNaQuitacaoDoDocumento(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    const double bruto = Numero(m, "VALOR") + Numero(m, "ACRESCIMO") - Numero(m, "DESCONTO") + Numero(m, "OUTROS");
    if (!NaoZero(bruto - Numero(m, "VALORPAGO")))
        return {};
    TPedidoDeQuitacao pedido;
    pedido.Linha = {e.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"), Valor(m, "NUMINT").toInt()};
    pedido.Data = Valor(m, "DATAPGTO").toDateTime().date();
    if (!pedido.Data.isValid())
        pedido.Data = ModuloDados->ObterDataServidor();
    pedido.ContaBancaria = Valor(m, "CODCONTA").toInt();
    const ctb::TContabilizacao::TValoresDaRevisao retido = RetidoNaRevisao(ModuloDados->Empresa, pedido, m);
    if (NaoZero(bruto - retido.Tributos - Numero(m, "VALORPAGO")))
        return {};
    return retido;
}

double TributosRetidosNaQuitacaoDoDocumento(TEdicaoDocFinanceiro &e) { return RetidoNaQuitacaoDoDocumento(e).Tributos; }

std::optional<std::vector<TLinhaContabil>> LinhasDaQuitacaoDoDocumento(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    if (!e.IntegracaoContabil || !m.isActive() || Texto(m, "SITPGTO") != u"Q" || !ValorPositivo(Numero(m, "VALOR")))
        return std::nullopt;
    // A new advance takes its document type before its lines.
    if (e.TipoDocumento() == 40 && m.state() == db::DatasetState::Insert && m.findField(QStringLiteral("Tipo")))
        m.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Adiantamento"));
    // The lines the settlement windows post for the same row: the engine's, from the row as the
    // editor holds it, with the same withholdings, over the editor's own classification.
    const ctb::TContabilizacao::TValoresDaRevisao retido = RetidoNaQuitacaoDoDocumento(e);
    const std::unique_ptr<ClassificacaoDaQuitacao> classificacao = ClassificacaoDoDocumento(e, Numero(m, "VALOR"));
    ctb::TMDContabilizacao area(ModuloDados->Empresa);
    ctb::TContabilizacao::GerarLancamentosDaRevisao(0, m, area.qryLcba2, Valor(m, "CODCONTA").toInt(), retido, &classificacao->Categorias,
                                                    &classificacao->Centros);
    std::vector<TLinhaContabil> linhas = LinhasDoDataset(area.qryLcba2, true);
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
