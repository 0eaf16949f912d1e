// The item hooks on the editor: the table of contributions (Sf/ContribuicoesDosItens.h) over the
// editor's item row, its header, its withholding payables and its running totals.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/BuscarPedido.h"
#include "Sf/itens/CamposDosItens.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/gravacao/ValorLiquido.h"
#include "Sf/impostos/LinhasDosTributos.h"
#include "platform/db/Field.h"
#include "tributos/ConsultasNoBanco.h"

#include <QPointer>

#include <cmath>

using namespace sf;
using namespace sf::leitura;

namespace {

const char *ConjuntoDoPagavel(Pagavel p)
{
    switch (p) {
    case Pagavel::ISS: return "qryISS";
    case Pagavel::IRRF: return "qryIRRF";
    case Pagavel::INSS: return "qryINSS";
    }
    return "";
}

class AlvosNoEditor final : public AlvosDoItem {
public:
    explicit AlvosNoEditor(TEdicaoDocFinanceiro &e) : e_(e) {}
    MembrosDosTributos &Acumulados() override { return e_; }
    double Cabecalho(const char *coluna) override { return Numero(e_.TabelaEdicao, coluna); }
    void DefinirCabecalho(const char *coluna, double valor) override
    {
        // the header is in insert or edit: a header in browse is the caller's fault and is raised
        if (db::Field *f = CampoDe(e_.TabelaEdicao, QString::fromUtf8(coluna)))
            f->setValue(valor);
    }
    bool PagavelExiste(Pagavel p) override
    {
        const db::Dataset *d = Conjunto(p);
        return d && d->isActive() && !d->isEmpty();
    }
    bool PagavelPendente(Pagavel p) override
    {
        const QString s = Texto(*Conjunto(p), "SITPGTO").trimmed();
        return s.isEmpty() || s == u"P";
    }
    double ValorDoPagavel(Pagavel p) override { return Numero(*Conjunto(p), "VALORLCTO"); }
    void DefinirPagavel(Pagavel p, double valor) override
    {
        db::Dataset &d = *Conjunto(p);
        const bool editava = d.isEditing();
        if (!editava)
            d.edit();
        d.fieldByName(QStringLiteral("VALORLCTO")).setValue(valor);
        if (!editava)
            d.post();
    }
    void PagavelQuitado(Pagavel p) override
    {
        // the settled payable's share goes nowhere: the operator hears of it once a document
        const QString tipo = TipoDoPagavel(p);
        if (e_.RetencoesQuitadasAvisadas.contains(tipo))
            return;
        e_.RetencoesQuitadasAvisadas << tipo;
        MensagemAdvertencia(QString::fromUtf8("A retenção de %1 já está quitada e não foi alterada.").arg(tipo));
    }

private:
    db::Dataset *Conjunto(Pagavel p) const { return e_.Conjunto(QString::fromLatin1(ConjuntoDoPagavel(p))); }
    TEdicaoDocFinanceiro &e_;
};

LeitorDoItem LeitorDaLinha(TEdicaoDocFinanceiro &e, const db::Dataset &itens)
{
    LeitorDoItem l;
    l.Numero = [&itens](const QString &c) { return Numero(itens, c); };
    l.Texto = [&itens](const QString &c) { return Texto(itens, c); };
    l.CFOPDoCabecalho = Texto(e.TabelaEdicao, "CODFIS");
    db::Dataset *lista = &e.qryCodfis;
    l.CFOPNaoFinanceiro = [lista](const QString &cfop) {
        if (!lista->isActive() || !lista->findField(QStringLiteral("EFinanceiro"))
            || !lista->locate(QStringLiteral("codfis"), cfop))
            return false;
        return Texto(*lista, "EFinanceiro").trimmed().toUpper() != u"S";
    };
    return l;
}

// The item's operations the editor runs itself rewrite rows whose totals they set at once.
bool GanchosAtivos(const TEdicaoDocFinanceiro &e, int suspensos)
{
    return suspensos == 0 && !e.TributosEmExecucao.contains(QStringLiteral("CalcularImpostosItens"));
}

} // namespace

CondicoesDoItem TEdicaoDocFinanceiro::CondicoesDosItens() const
{
    const ParametrosDoEditor &p = Estado.Parametros;
    CondicoesDoItem c;
    c.Tipo = Estado.TipoDocumento;
    c.Receber = Estado.Receber;
    c.CalculaICMS = CalculaICMS;
    c.CalculaIPI = CalculaIPI;
    c.ContabilizaCMV = ContabilizaCMV;
    c.UsaEmbalagem = UsaEmbalagem;
    c.UsarFretePorItem = p.UsarFretePorItem;
    c.UsarCategoriaPorItem = p.UsarCategoriaPorItem;
    c.RetemISSNaContratacao = p.RetemISS;
    c.RetentorTributosContratacao = p.RetentorTributosContratacao;
    c.ISSRetido = ISSRetido;
    c.IRRFRecolhido = Texto(TabelaEdicao, "IRRFRecolhido").trimmed().toUpper() == u"S";
    c.TFRecolhido = Texto(TabelaEdicao, "TFRecolhido").trimmed().toUpper() == u"S";
    c.FornecedorRetemCSLL = FornecedorRetemCSLL;
    c.FornecedorRetemCOFINS = FornecedorRetemCOFINS;
    c.FornecedorRetemPIS = FornecedorRetemPIS;
    c.CFOPNoCabecalho = !Texto(TabelaEdicao, "CODFIS").trimmed().isEmpty();
    return c;
}

void TEdicaoDocFinanceiro::ExecutarAntesDeAlterarItem(QObject *)
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !itens->isActive())
        return;
    FotoAdiada.Pendente = false;
    ValoresAnterioresDoItem = LerContribuicoes(CondicoesDosItens(), LeitorDaLinha(*this, *itens));
}

void TEdicaoDocFinanceiro::AdiarFotoDoItem()
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !itens->isActive())
        return;
    FotoAdiada.Pendente = true;
    FotoAdiada.Linha = itens->bookmark();
    FotoAdiada.Condicoes = CondicoesDosItens();
    FotoAdiada.CFOPDoCabecalho = Texto(TabelaEdicao, "CODFIS");
}

void TEdicaoDocFinanceiro::TomarFotoAdiada()
{
    if (!FotoAdiada.Pendente)
        return;
    FotoAdiada.Pendente = false;
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !itens->isActive())
        return;
    LeitorDoItem leitor = LeitorDaLinha(*this, *itens);
    leitor.CFOPDoCabecalho = FotoAdiada.CFOPDoCabecalho;
    ValoresAnterioresDoItem = LerContribuicoes(FotoAdiada.Condicoes, leitor);
}

void TEdicaoDocFinanceiro::TomarFotoAdiadaNaSuaLinha()
{
    db::Dataset *itens = ItensDoDocumento();
    if (!FotoAdiada.Pendente || !itens || !itens->isActive())
        return;
    // the row keyed last holds what it entered with but its key; a row left since is visited
    if (itens->bookmark() != FotoAdiada.Linha && !itens->isEditing() && itens->bookmarkValid(FotoAdiada.Linha)) {
        const db::Bookmark onde = itens->bookmark();
        itens->gotoBookmark(FotoAdiada.Linha);
        TomarFotoAdiada();
        if (itens->bookmarkValid(onde))
            itens->gotoBookmark(onde);
        return;
    }
    TomarFotoAdiada();
}

void TEdicaoDocFinanceiro::AntesDeAtualizarDetalhe(db::Dataset &detalhe)
{
    TEdicaoBase::AntesDeAtualizarDetalhe(detalhe);
    // the keys are written: read before the database fills any column of the rows
    if (&detalhe == ItensDoDocumento())
        TomarFotoAdiadaNaSuaLinha();
}

void TEdicaoDocFinanceiro::ExecutarDepoisDeAlterarItem(QObject *)
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !itens->isActive())
        return;
    TomarFotoAdiada();
    // the temporary id ties the in-memory lists of the item to a row that has no key yet: a new
    // row once it names its product (a blank line left untouched stays blank, and is dropped)
    if (Estado.Receber && itens->state() == db::DatasetState::Insert)
        if (db::Field *temporario = itens->findField(QStringLiteral("ID_TEMP"));
            temporario && temporario->asInteger() == 0 && !Valor(*itens, "NUMREF").isNull())
            temporario->setValue(sf::NovoIdTemporario(*this));
    const CondicoesDoItem c = CondicoesDosItens();
    const ValoresDoItem agora = LerContribuicoes(c, LeitorDaLinha(*this, *itens));
    AlvosNoEditor alvos(*this);
    ++GanchosDosItensSuspensos;
    try {
        const EfeitoNoDocumento efeito = AplicarDiferencas(c, ValoresAnterioresDoItem, agora, alvos);
        // the snapshot is now what the document counts for the row: a second exit adds nothing
        ValoresAnterioresDoItem = agora;
        if (efeito.Reclassificar)
            ClassificacaoItensDesatualizada = true;
        if (efeito.RetencaoAlterada && !efeito.TotalAlterado)
            CalcularValorLancamento(*this);
    } catch (...) {
        --GanchosDosItensSuspensos;
        throw;
    }
    --GanchosDosItensSuspensos;
}

QList<TMetodosDoScript::TMetodo> TEdicaoDocFinanceiro::MetodosDoScript()
{
    const auto remetente = [](const QVariantList &argumentos) { return qvariant_cast<QObject *>(argumentos.value(0)); };
    return {{QStringLiteral("ExecutarAntesDeAlterarItem"), QStringLiteral("TObject[opc]"),
             [this, remetente](const QVariantList &argumentos) {
                 ExecutarAntesDeAlterarItem(remetente(argumentos));
                 return QVariant();
             }},
            {QStringLiteral("ExecutarDepoisDeAlterarItem"), QStringLiteral("TObject[opc]"),
             [this, remetente](const QVariantList &argumentos) {
                 ExecutarDepoisDeAlterarItem(remetente(argumentos));
                 return QVariant();
             }}};
}

void TEdicaoDocFinanceiro::SubtrairItemDoDocumento()
{
    TomarFotoAdiada();
    const CondicoesDoItem c = CondicoesDosItens();
    AlvosNoEditor alvos(*this);
    ++GanchosDosItensSuspensos;
    try {
        const EfeitoNoDocumento efeito = AplicarDiferencas(c, ValoresAnterioresDoItem, ValoresDoItem{}, alvos);
        ValoresAnterioresDoItem = ValoresDoItem{};
        if (efeito.Reclassificar)
            ClassificacaoItensDesatualizada = true;
        if (efeito.RetencaoAlterada && !efeito.TotalAlterado)
            CalcularValorLancamento(*this);
    } catch (...) {
        --GanchosDosItensSuspensos;
        throw;
    }
    --GanchosDosItensSuspensos;
}

void TEdicaoDocFinanceiro::RecalcularAcumuladosDosItens(db::Dataset &itens)
{
    if (&itens != ItensDoDocumento() || !itens.isActive())
        return;
    const CondicoesDoItem c = CondicoesDosItens();
    MembrosDosTributos &acumulados = *this;
    ZerarAcumulados(c, acumulados);
    // one reader for every row: it reads the current row, and the header's CFOP stays put
    const LeitorDoItem leitor = LeitorDaLinha(*this, itens);
    ParaCadaLinha(itens, [&](db::Dataset &) { SomarAcumulados(c, LerContribuicoes(c, leitor), acumulados); });
}

void TEdicaoDocFinanceiro::AlterarItemDoDocumento(bool novo, const std::function<void(db::Dataset &)> &preencher)
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !itens->isActive())
        throw EErro(QStringLiteral("Este documento não tem itens"));
    if (!TabelaEdicao.isEditing())
        throw EErro(QStringLiteral("O documento precisa estar em inclusão ou alteração para receber itens"));
    // the item's handlers read the same registers many times over; the next item reads them again
    const tributos::LeiturasDaOperacao leituras;
    if (novo)
        itens->append();
    else if (!itens->isEditing())
        itens->edit();
    ExecutarAntesDeAlterarItem(nullptr);
    try {
        {
            // the grid's worked-out fields once, by the post, not at every value the fill stores
            const CamposDosItensRetidos retidos(itens);
            // the tax routines' writes back to the item that change nothing run no handler
            const EscritasIguaisDispensadas iguais(itens);
            preencher(*itens);
            ExecutarDepoisDeAlterarItem(nullptr);
        }
        itens->post();
    } catch (...) {
        // the snapshot is what the document counts for the row: the new row comes out, the
        // stored one goes back to its stored values
        if (itens->isEditing()) {
            ++GanchosDosItensSuspensos;
            try {
                itens->cancel();
            } catch (...) {
            }
            --GanchosDosItensSuspensos;
            if (novo)
                SubtrairItemDoDocumento();
            else
                ExecutarDepoisDeAlterarItem(nullptr);
        }
        throw;
    }
}

void TEdicaoDocFinanceiro::LigarGanchosDosItens()
{
    const QPointer<TEdicaoDocFinanceiro> eu(this);
    const std::shared_ptr<const bool> vivo = vivo_;
    const auto doEditor = [eu, vivo](void (*f)(TEdicaoDocFinanceiro &, db::Dataset &)) {
        return [eu, vivo, f](db::Dataset &d) {
            if (*vivo && eu && &d == eu->ItensDoDocumento())
                f(*eu, d);
        };
    };
    // The cancel takes out what the document counted for the row (the snapshot always holds
    // that) and, for a stored row, puts back its stored values.
    Manipuladores.qryDocfinitBeforeCancel = doEditor([](TEdicaoDocFinanceiro &e, db::Dataset &d) {
        e.ItemCanceladoEraNovo = d.state() == db::DatasetState::Insert;
        e.CancelamentoSeguido = GanchosAtivos(e, e.GanchosDosItensSuspensos);
    });
    Manipuladores.qryDocfinitAfterCancel = doEditor([](TEdicaoDocFinanceiro &e, db::Dataset &) {
        if (!e.CancelamentoSeguido)
            return;
        if (e.ItemCanceladoEraNovo)
            e.SubtrairItemDoDocumento();
        else
            e.ExecutarDepoisDeAlterarItem(nullptr);
    });
    // The rows the document's own delete removes leave no header to take them out of.
    Manipuladores.qryDocfinitBeforeDelete = doEditor([](TEdicaoDocFinanceiro &e, db::Dataset &) {
        if (GanchosAtivos(e, e.GanchosDosItensSuspensos) && e.TabelaEdicao.isEditing())
            e.ExecutarAntesDeAlterarItem(nullptr);
    });
    Manipuladores.qryDocfinitAfterDelete = doEditor([](TEdicaoDocFinanceiro &e, db::Dataset &) {
        if (GanchosAtivos(e, e.GanchosDosItensSuspensos) && e.TabelaEdicao.isEditing())
            e.SubtrairItemDoDocumento();
    });
    Manipuladores.qryDocpagitCODFISChange = [eu, vivo](db::Field &) {
        if (*vivo && eu && eu->Interativo)
            eu->DefinirTipoMovimentoItem();
    };
    // The operator types the items in the grid: a row entering edit or insert is the entry of
    // the item, its post the exit.
    for (const char *nome : {"qryDocrecit", "qryDocpagit"}) {
        db::Dataset *itens = Conjunto(QString::fromLatin1(nome));
        if (!itens)
            continue;
        const auto entrada = [eu, vivo](db::Dataset &d) {
            if (*vivo && eu && &d == eu->ItensDoDocumento() && GanchosAtivos(*eu, eu->GanchosDosItensSuspensos))
                eu->ExecutarAntesDeAlterarItem(nullptr);
        };
        itens->afterEdit.chain([eu, vivo, entrada](db::Dataset &d) {
            // the save's own key written into a stored row, the header posted: read when asked
            if (*vivo && eu && eu->GravandoDocumento && !eu->TabelaEdicao.isEditing() && &d == eu->ItensDoDocumento()
                && GanchosAtivos(*eu, eu->GanchosDosItensSuspensos)) {
                eu->AdiarFotoDoItem();
                return;
            }
            entrada(d);
        });
        itens->afterInsert.chain(entrada);
        // the columns keep 4 decimals: the row takes them before it is posted, so the header's
        // totals are those of the stored row on every engine
        itens->beforePost.chain([eu, vivo](db::Dataset &d) {
            if (!*vivo || !eu || &d != eu->ItensDoDocumento())
                return;
            for (const char *coluna : {"QTDE", "VALOR", "IPI"}) {
                db::Field *f = d.findField(QString::fromLatin1(coluna));
                if (!f || f->isNull())
                    continue;
                const double v = f->asFloat(), quatro = std::round(v * 1e4) / 1e4;
                if (std::abs(v - quatro) > 1e-12)
                    f->setValue(quatro);
            }
        });
        itens->afterPost.chain([eu, vivo](db::Dataset &d) {
            if (*vivo && eu && &d == eu->ItensDoDocumento() && GanchosAtivos(*eu, eu->GanchosDosItensSuspensos)
                && eu->TabelaEdicao.isEditing())
                eu->ExecutarDepoisDeAlterarItem(nullptr);
        });
    }
}
