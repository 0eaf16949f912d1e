// The save's own work on a financial document inside the transaction: before the master is
// posted (the document's fields, its linked payables and transfer, its accounting entries, its
// component items and forecast values) and after it. Everything here writes into the editor's
// data sets, which the editing base then posts and applies; it asks nothing.
#include "Sf/gravacao/GravacaoDoDocumento.h"
#include "Sf/gravacao/ValidacaoDoDocumento.h"

#include "Cb/motor/Motor.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Sf/parcelas/ClassificacaoEmLote.h"
#include "Sf/impostos/ConstantesFiscais.h"
#include "Sf/impostos/DespesasVinculadas.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/parcelas/LancamentosDoEditor.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/parcelas/ParcelasDoDocumento.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"
#include "platform/db/Connection.h"

#include <QDateTime>

#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace sf {

// Named, not anonymous: the library is built in unity batches.
namespace gravacaododocumento {

using namespace leitura;

using sf::leitura::kTolerancia;
constexpr const char *PropriedadeDoctrfIncluido = "_DoctrfIncluido";

bool Ligado(const char *coluna) { return Parametro(coluna).trimmed().toUpper() == u"S"; }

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

// A value written whether the screen made the field read-only or not.
void Escrever(db::Dataset &d, const char *campo, const QVariant &valor)
{
    db::Field &f = Campo(d, campo);
    const bool soLeitura = f.readOnly();
    f.setReadOnly(false);
    Editar(d);
    f.setValue(valor);
    f.setReadOnly(soLeitura);
}

db::Dataset *Aberto(const TEdicaoDocFinanceiro &e, const char *componente)
{
    db::Dataset *d = e.Conjunto(QString::fromLatin1(componente));
    return d && d->isActive() ? d : nullptr;
}

// Every row of a detail deleted (rows never stored simply go).
void ExcluirTudo(db::Dataset &d)
{
    if (d.state() == db::DatasetState::Insert)
        d.cancel();
    Gravar(d);
    while (!d.isEmpty()) {
        d.first();
        d.remove();
    }
}

// A statement on the company connection, inside the save's transaction.
void Consulta(db::Dataset &d, const QString &sql)
{
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.open();
}

// --- 2. New-record defaults.

void PadroesDaInclusao(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    e.Estado.Inclusao = m.state() == db::DatasetState::Insert;
    if (!e.Estado.Inclusao)
        return;
    const int tipo = e.TipoDocumento();
    if (!e.Estado.Tipo.trimmed().isEmpty())
        Escrever(m, "Tipo", e.Estado.Tipo);
    if (TiposDeEstoque.Contem(tipo) && e.Estado.TipMov != 0 && Texto(m, "SITPGTO") != u"C")
        Escrever(m, "TIPMOV", QString(QLatin1Char(e.Estado.TipMov)));
    if (!e.Financeiro() && Texto(m, "SITPGTO").trimmed().isEmpty())
        Escrever(m, "SITPGTO", QStringLiteral("I"));
    if (tipo == 36)
        Escrever(m, "DATAEMI", QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
    if (tipo == 36 || tipo == 44)
        Escrever(m, "SITPGTO", QStringLiteral("I"));
}

// --- 3. Generic stock in a service entry.

void EstoqueGenericoNaContratacao(TEdicaoDocFinanceiro &e)
{
    if (e.TipoDocumento() != 4 || !Ligado("EstoqueGenéricoNaContratação"))
        return;
    db::Dataset &m = e.TabelaEdicao;
    bool generico = false;
    if (db::Dataset *itens = Aberto(e, e.Receber() ? "qryDocrecit" : "qryDocpagit")) {
        Gravar(*itens);
        db::Dataset servicos;
        Consulta(servicos, QStringLiteral(
            "select Ident, Codref, Numref, irrf, iss, tipo, codipi from REF\n"
            "where (tipo='S' or EntradaComoServico='S') and coalesce(Inativo,'N')='N' order by Ident"));
        const db::Bookmark onde = itens->bookmark();
        for (itens->first(); !itens->eof() && !generico; itens->next()) {
            const db::Field *numref = itens->findField(QStringLiteral("NUMREF"));
            if (numref && !numref->isNull() && servicos.locate(QStringLiteral("Numref"), numref->asInteger()))
                generico = Texto(servicos, "tipo").trimmed().toUpper() == u"G";
        }
        if (onde && itens->bookmarkValid(onde))
            itens->gotoBookmark(onde);
    }
    if (generico) {
        Escrever(m, "TIPMOV", QStringLiteral("E"));
        if (Texto(m, "DATENT").trimmed().isEmpty())
            Escrever(m, "DATENT", Campo(m, "DATAEMI").value());
    } else {
        Escrever(m, "TIPMOV", QStringLiteral("N"));
    }
}

// --- 4. Documents with a financial part.

void ParteFinanceira(TEdicaoDocFinanceiro &e)
{
    if (!e.Financeiro())
        return;
    // The provision rebuilt from scratch comes with the instalment routines; the rows the editor
    // holds are saved.
    sf::GerarDespesasVinculadas(e);
    sf::MarcarParcelasPendentes(e);
    sf::VerificarSaldoDosAdiantamentos(e);
    if (e.Estado.Parametros.LancamentoBancarioNaQuitacao)
        sf::AtualizarLancamentoBancario(e);
}

// --- 6. DIFAL of a receivable: the payable follows the items' DIFAL, or goes when the sale has
// none.

void Difal(TEdicaoDocFinanceiro &e)
{
    if (!e.Receber())
        return;
    if (e.TemDIFAL(true)) {
        sf::PrepararDespesaDIFAL(e);
        return;
    }
    if (db::Dataset *difal = Aberto(e, "qryDIFAL")) {
        if (difal->state() == db::DatasetState::Insert || !difal->isEmpty()) {
            Editar(*difal);
            Campo(*difal, "VALORLCTO").clear();
        }
        sf::PrepararDespesaDIFAL(e);
        return;
    }
    for (const char *c : {"qryDIFAL", "qryDIFALev", "qryDIFALcc"})
        if (db::Dataset *d = e.Conjunto(QString::fromLatin1(c)))
            d->setTag(-1);
}

// --- 5. The ICMS ST payable of an acquired transport without a financial part, and the
// reimbursement of a return.

void OutrasDespesasVinculadas(TEdicaoDocFinanceiro &e)
{
    const int tipo = e.TipoDocumento();
    if (tipo == 23 && !e.Receber() && !e.Financeiro()
        && EhAquisicaoServicoTransporte(e.Estado.Parametros.ICMSSTCTConfigurado, Texto(e.TabelaEdicao, "CODFIS")))
        sf::PrepararDespesaICMSSTFrete(e);
    if (tipo == 19)
        sf::PrepararReembolsoRetornoVenda(e);
}

// --- 7. Cost-centre transfer.

void Transferencia(TEdicaoDocFinanceiro &e)
{
    e.setProperty(PropriedadeDoctrfIncluido, false);
    db::Dataset *trf = Aberto(e, "qryDoctrf");
    if (!trf)
        return;
    db::Dataset *destinos = Aberto(e, "qryDoctrfds");
    const bool nova = trf->rowStatus() == db::RowStatus::Inserted;
    if (!Texto(*trf, "CONTACC").trimmed().isEmpty()) {
        sf::PrepararTransferencia(e);
        if (nova)
            e.setProperty(PropriedadeDoctrfIncluido, true);
        return;
    }
    if (nova) {
        // never stored: it goes with the destinations typed for it
        if (trf->state() == db::DatasetState::Insert)
            trf->cancel();
        else
            trf->remove();
        if (destinos)
            destinos->cancelUpdates();
        return;
    }
    Gravar(*trf);
    if (trf->isEmpty())
        return;
    if (destinos) {
        ExcluirTudo(*destinos);
        destinos->applyUpdates();
    }
    trf->remove();
}

// --- 8. Accounting entries (the provision and the settlement) kept in step.

struct DoLocal {
    QString Filial;
    QVariant SCP;
};

DoLocal BuscarDoLocal(const QString &local)
{
    DoLocal r;
    if (local.trimmed().isEmpty())
        return r;
    db::Dataset d;
    Consulta(d, QStringLiteral("select FILIAL, SCP from LOCAL where LOCAL='%1'").arg(QString(local).replace(u'\'', QStringLiteral("''"))));
    if (!d.isEmpty()) {
        r.Filial = d.field(0).asString();
        r.SCP = d.field(1).value();
    }
    return r;
}

// Lines without a counterpart take the document's; those that name one keep it.
void ContrapartidaNasLinhas(db::Dataset &linhas, int contraparte)
{
    for (linhas.first(); !linhas.eof(); linhas.next())
        if (Campo(linhas, "NUMCAD").asInteger() == 0) {
            linhas.edit();
            if (contraparte < 1)
                Campo(linhas, "NUMCAD").clear();
            else
                Campo(linhas, "NUMCAD").setValue(contraparte);
            linhas.post();
        }
}

db::Bookmark LinhaDoTipo(db::Dataset &cabecalhos, const QString &tipo)
{
    for (cabecalhos.first(); !cabecalhos.eof(); cabecalhos.next())
        if (Texto(cabecalhos, "Tipo").trimmed().compare(tipo, Qt::CaseInsensitive) == 0)
            return cabecalhos.bookmark();
    return 0;
}

// The one header data set holds every entry of the document; the lines data set holds the lines
// of one of them: the header their stored link names, or else the header shown when they were
// typed. The other entry's lines are read, and written, on their own.
void Lancamento(TEdicaoDocFinanceiro &e, db::Dataset &cabecalhos, db::Dataset *linhas, db::Bookmark dono, bool provisao)
{
    const QString tipo = provisao ? QString::fromUtf8("Provisão") : QString::fromUtf8("Quitação");
    db::Dataset &m = e.TabelaEdicao;
    const db::Bookmark linha = LinhaDoTipo(cabecalhos, tipo);
    // lines typed before any header exist belong to the provision, the entry built first
    const bool meu = linhas && (linha != 0 ? linha == dono : dono == 0 && provisao);
    db::Dataset *minhas = meu ? linhas : nullptr;
    std::optional<db::Dataset> guardadas;
    if (!minhas && linha != 0) {
        cabecalhos.gotoBookmark(linha);
        const db::Field &numlct = Campo(cabecalhos, "NUMLCT");
        if (!numlct.isNull()) {
            guardadas.emplace(QStringLiteral("qryLinhasDoLancamento"));
            guardadas->setConnection(&ModuloDados->Empresa);
            guardadas->setLockType(db::LockType::BatchOptimistic);
            guardadas->setSql(QStringLiteral("select * from LCBA2 where A02_NUMLCT=%1").arg(numlct.asInteger()));
            guardadas->open();
            minhas = &*guardadas;
        }
    }
    // A provision whose person posts none keeps its header without lines.
    const bool soCabecalho = provisao && sf::ProvisaoSoComCabecalho(e) && (!minhas || minhas->isEmpty()) && (meu || linha != 0);
    // 1. No lines: the header goes; line deletions reach the database now.
    if ((!minhas || minhas->isEmpty()) && !soCabecalho) {
        if (linha != 0) {
            cabecalhos.gotoBookmark(linha);
            cabecalhos.remove();
        } else if (meu && cabecalhos.state() == db::DatasetState::Insert) {
            cabecalhos.cancel();
        }
        if (minhas)
            minhas->applyUpdates();
        return;
    }
    // 2, 3. The entry's date, branch, SCP and type: the header is written only when one differs.
    const QDateTime quitacao = Campo(m, "DATAPGTO").asDateTime();
    const QDate provisaoEm = DataContabilProvisao(e);
    const DoLocal local = BuscarDoLocal(Texto(m, "LOCAL"));
    bool reescrever = linha == 0;
    if (!reescrever) {
        cabecalhos.gotoBookmark(linha);
        const QDateTime data = Campo(cabecalhos, "Data").asDateTime();
        const db::Field &scp = Campo(cabecalhos, "SCP");
        reescrever = (provisao ? data.date() != provisaoEm : data != quitacao)
                     || Texto(cabecalhos, "Filial") != local.Filial
                     || scp.isNull() != local.SCP.isNull() || (!scp.isNull() && scp.asInteger() != local.SCP.toInt())
                     || Texto(cabecalhos, "Tipo") != tipo;
    }
    // 4.
    if (reescrever) {
        if (linha == 0)
            cabecalhos.append();
        else
            cabecalhos.edit();
        Campo(cabecalhos, "Data").setValue(provisao ? (provisaoEm.isValid() ? QVariant(QDateTime(provisaoEm, QTime(0, 0))) : QVariant())
                                                    : Campo(m, "DATAPGTO").value());
        Campo(cabecalhos, "Filial").setValue(local.Filial.isEmpty() ? QVariant() : QVariant(local.Filial));
        if (Ligado("UsarSCPNaCtb"))
            Campo(cabecalhos, "SCP").setValue(local.SCP);
        Campo(cabecalhos, "Tipo").setValue(tipo);
        cabecalhos.post();
    }
    if (!minhas)
        return;
    // 6, 7. Checked by the posting engine at the entry's date: its accounts held to the plan in
    // force then (a day without a plan refused), that plan on every line.
    ContrapartidaNasLinhas(*minhas, Campo(m, e.Receber() ? "CLIENTE" : "FORNECEDOR").asInteger());
    const QDate data = Campo(cabecalhos, "Data").asDateTime().date();
    if (!minhas->isEmpty()) {
        ctb::TContabilizacao::ValidarLancamento(*minhas, data, 0, false);
        ctb::TContabilizacao::AtribuirNUMPLC(*minhas, data);
    }
    if (guardadas)
        guardadas->applyUpdates();
}

void LancamentosContabeis(TEdicaoDocFinanceiro &e)
{
    if (!e.IntegracaoContabil)
        return;
    db::Dataset *cabecalhos = Aberto(e, "qryLcba2hdr");
    if (!cabecalhos)
        return;
    db::Dataset *linhas = Aberto(e, "qryLcba2");
    Gravar(*cabecalhos);
    if (linhas)
        EncerrarLinhaContabil(*linhas);
    const db::Bookmark onde = cabecalhos->bookmark();
    db::Bookmark dono = onde;
    if (linhas)
        for (linhas->first(); !linhas->eof(); linhas->next())
            if (const db::Field &numlct = Campo(*linhas, "A02_NUMLCT"); !numlct.isNull()) {
                dono = 0;
                for (cabecalhos->first(); !cabecalhos->eof(); cabecalhos->next())
                    if (Campo(*cabecalhos, "NUMLCT").asInteger() == numlct.asInteger())
                        dono = cabecalhos->bookmark();
                break;
            }
    Lancamento(e, *cabecalhos, linhas, dono, true);
    if (e.Financeiro())
        Lancamento(e, *cabecalhos, linhas, dono, false);
    // back on the header shown; lines typed before any header stay on the one made for them
    if (onde && cabecalhos->bookmarkValid(onde))
        cabecalhos->gotoBookmark(onde);
    else if (const db::Bookmark provisao = LinhaDoTipo(*cabecalhos, QString::fromUtf8("Provisão")))
        cabecalhos->gotoBookmark(provisao);
}

// --- 10. Component items of composite products.

struct ComponenteDoProduto {
    int Produto;
    double Fator, FatorValor;
};

std::vector<ComponenteDoProduto> Composicao(int produto)
{
    db::Dataset d;
    Consulta(d, QStringLiteral(
        "select c.Produto, c.Fator,\n"
        "  case when t.Soma > 0 then c.Fator / t.Soma else 0 end as FatorValor\n"
        "from Composto c, (select sum(Fator) as Soma from Composto where NUMREF=%1) t\n"
        "where c.NUMREF=%1 order by c.Produto").arg(produto));
    std::vector<ComponenteDoProduto> r;
    for (d.first(); !d.eof(); d.next())
        r.push_back({d.field(0).asInteger(), d.field(1).asFloat(), d.field(2).asFloat()});
    return r;
}

void AbrirComponente(db::Dataset &componentes, int produto, const std::function<void()> &novo)
{
    if (componentes.locate(QStringLiteral("NUMREF"), produto)) {
        componentes.edit();
        return;
    }
    componentes.append();
    Campo(componentes, "NUMREF").setValue(produto);
    Campo(componentes, "QTDE").setValue(0);
    Campo(componentes, "COMPONENTE").setValue(QStringLiteral("S"));
    novo();
}

void ComponentesDaReceita(db::Dataset &itens, db::Dataset &componentes)
{
    for (itens.first(); !itens.eof(); itens.next()) {
        const double quantidade = Campo(itens, "QTDE").asFloat();
        const double valorDaLinha = Arredondar(quantidade * Campo(itens, "VALOR").asFloat());
        double distribuido = 0;
        db::Bookmark ultimo = 0;
        for (const ComponenteDoProduto &c : Composicao(Campo(itens, "NUMREF").asInteger())) {
            AbrirComponente(componentes, c.Produto, [&] { Campo(componentes, "Valorcomp").setValue(0); });
            db::Field &qtde = Campo(componentes, "QTDE");
            qtde.setValue(qtde.asFloat() + ArredondarCasas(quantidade * c.Fator, 4));
            const double parte = Arredondar(c.FatorValor * valorDaLinha);
            db::Field &valor = Campo(componentes, "Valorcomp");
            valor.setValue(valor.asFloat() + parte);
            componentes.post();
            distribuido += parte;
            ultimo = componentes.bookmark();
        }
        // the rounding remainder goes to the component written last
        if (ultimo) {
            componentes.gotoBookmark(ultimo);
            componentes.edit();
            db::Field &valor = Campo(componentes, "Valorcomp");
            valor.setValue(valor.asFloat() + (valorDaLinha - distribuido));
            componentes.post();
        }
    }
}

constexpr std::array<const char *, 9> ValoresUnitarios{"VALOR", "ICMS", "IPI", "DESPESAS", "ICMSSTINC", "ICMSDESP", "IPIDESP", "PIS", "COFINS"};

void ComponentesDaDespesa(db::Dataset &itens, db::Dataset &componentes)
{
    for (itens.first(); !itens.eof(); itens.next()) {
        const double quantidade = Campo(itens, "QTDE").asFloat();
        std::array<double, ValoresUnitarios.size()> totais{};
        for (size_t i = 0; i < totais.size(); ++i)
            totais[i] = quantidade * Campo(itens, ValoresUnitarios[i]).asFloat();
        const QString codicms = Texto(itens, "CODICMS");
        for (const ComponenteDoProduto &c : Composicao(Campo(itens, "NUMREF").asInteger())) {
            if (componentes.locate(QStringLiteral("NUMREF"), c.Produto) && Texto(componentes, "CODICMS") != codicms)
                throw EErro(QStringLiteral("Componente %1 tem mais de um código de ICMS para os produtos informados").arg(c.Produto));
            AbrirComponente(componentes, c.Produto, [&] {
                Campo(componentes, "CODICMS").setValue(codicms.isEmpty() ? QVariant() : QVariant(codicms));
                for (const char *coluna : ValoresUnitarios)
                    if (qstrcmp(coluna, "VALOR") != 0)
                        Campo(componentes, coluna).setValue(0);
            });
            db::Field &qtde = Campo(componentes, "QTDE");
            qtde.setValue(qtde.asFloat() + quantidade * c.Fator);
            for (size_t i = 0; i < totais.size(); ++i)
                TEdicaoDocFinanceiro::SomarProdutoNoCampo(componentes, QString::fromLatin1(ValoresUnitarios[i]), totais[i], c.FatorValor);
            componentes.post();
        }
    }
    // The totals become unit values; a component whose quantity adds up to 0 has none and
    // keeps its zeros.
    for (componentes.first(); !componentes.eof(); componentes.next()) {
        if (std::abs(Campo(componentes, "QTDE").asFloat()) <= kTolerancia)
            continue;
        componentes.edit();
        for (const char *coluna : ValoresUnitarios)
            TEdicaoDocFinanceiro::DividirPelaQuantidade(componentes, QString::fromLatin1(coluna));
        componentes.post();
    }
}

void ProdutosCompostos(TEdicaoDocFinanceiro &e)
{
    if (!e.Estado.Parametros.UsarComposicaoProduto)
        return;
    if (!e.Receber() && PersonalizacaoCliente02())
        return;
    db::Dataset *componentes = Aberto(e, "qryComponentes");
    db::Dataset *itens = Aberto(e, e.Receber() ? "qryDocrecit" : "qryDocpagit");
    if (!componentes || !itens)
        return;
    Gravar(*itens);
    ExcluirTudo(*componentes);
    const db::Bookmark onde = itens->bookmark();
    if (e.Receber())
        ComponentesDaReceita(*itens, *componentes);
    else
        ComponentesDaDespesa(*itens, *componentes);
    if (onde && itens->bookmarkValid(onde))
        itens->gotoBookmark(onde);
}

// --- 11. Forecast values spread over the classification lines.

void ValoresPrevistos(TEdicaoDocFinanceiro &e)
{
    if (e.TipoDocumento() != 35)
        return;
    const double total = Campo(e.TabelaEdicao, "VALORLCTO").asFloat();
    const double previsto = Campo(e.TabelaEdicao, "VALPREV").asFloat();
    for (const char *conjunto : {"qryDocpagev", "qryDocpagcc"})
        if (db::Dataset *linhas = Aberto(e, conjunto))
            sf::RatearValorPrevisto(total, *linhas, previsto);
}

} // namespace gravacaododocumento

bool DoctrfIncluido(const TEdicaoDocFinanceiro &editor)
{
    return editor.property(gravacaododocumento::PropriedadeDoctrfIncluido).toBool();
}

void PrepararGravacaoDoDocumento(TEdicaoDocFinanceiro &e)
{
    using namespace gravacaododocumento;
    PadroesDaInclusao(e);
    EstoqueGenericoNaContratacao(e);
    ParteFinanceira(e);
    OutrasDespesasVinculadas(e);
    Difal(e);
    Transferencia(e);
    LancamentosContabeis(e);
    sf::RatearDespesasNosItens(e);
    ProdutosCompostos(e);
    ValoresPrevistos(e);
}

void AposGravarDocumento(TEdicaoDocFinanceiro &e)
{
    e.IRRFCalculadoInternamente = true;
    if (!DoctrfIncluido(e))
        return;
    for (const ConjuntoCriado &c : e.Plano()) {
        if (c.Componente.compare(QStringLiteral("qryDoctrf"), Qt::CaseInsensitive) != 0 || c.Atualizacao.isEmpty())
            continue;
        db::Dataset atualizar(QStringLiteral("updDoctrf"));
        atualizar.setConnection(&ModuloDados->Empresa);
        atualizar.setSql(c.Atualizacao);
        for (db::Param &p : atualizar.params())
            if (const db::Field *f = e.TabelaEdicao.findField(p.name()))
                p.setValue(f->value());
        atualizar.execSQL();
    }
}

} // namespace sf
