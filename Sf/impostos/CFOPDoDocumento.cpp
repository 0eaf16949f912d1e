// The CFOP of a document and of its items against the states of the operation, and the ICMS-ST
// payable of an acquired transport service, which follows the document's ICMS.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/impostos/ConstantesFiscais.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Sf/editor/TiposDeDocumento.h"
#include "Sf/gravacao/ValidacaoDoDocumento.h"
#include "platform/db/Field.h"
#include "tributos/CFOP.h"
#include "tributos/ConsultasNoBanco.h"

#include <cmath>
#include <optional>
#include <utility>

using namespace sf;
using namespace sf::leitura;

namespace {

std::optional<tributos::DadosCFOP> LerCFOP(const QString &codfis)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Os dados tributários precisam da conexão com o banco de dados"));
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    return consultas.CFOP(codfis);
}

// An item's CFOP that is not in the register is refused before any tax work: the item's grid
// has no lookup edit to do it.
void ConferirNoCadastro(db::Field &campo)
{
    const QString codfis = campo.asString().trimmed();
    if (!ModuloDados)
        throw EErro(QStringLiteral("Os dados tributários precisam da conexão com o banco de dados"));
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    if (!consultas.CFOP(codfis))
        throw EErro(QStringLiteral("Valor informado no campo ") + campo.displayLabel() + QStringLiteral(" não é permitido"));
}

bool Nome(const db::Field *campo, const char *nome)
{
    return campo && campo->fieldName().compare(QString::fromUtf8(nome), Qt::CaseInsensitive) == 0;
}

// The kinds whose items are all recomputed when the header's CFOP changes.
constexpr ConjuntoDeTipos TiposQueRecalculamOsItens{7, 8, 9, 11, 14, 15, 18, 19, 20, 28, 30, 33, 37, 42, 47};

void ErroDosEstadosVazios(tributos::EstadosDoCFOP r)
{
    if (r == tributos::EstadosDoCFOP::SemOrigem || r == tributos::EstadosDoCFOP::SemDestino)
        throw EErro(tributos::MensagemDosEstadosDoCFOP(r, false));
}

} // namespace

void TEdicaoDocFinanceiro::CarregarCFOPDoDocumento()
{
    const QString codfis = Texto(TabelaEdicao, "CODFIS").trimmed();
    if (codfis == CFOPCarregado)
        return;
    const std::optional<tributos::DadosCFOP> cfop = LerCFOP(codfis);
    CFOPCarregado = codfis;
    CFOPNoCadastro = cfop.has_value();
    DestorigDoCFOP = cfop ? cfop->DESTORIG : QString();
    AplicacaoDoCFOP = cfop ? cfop->APLICACAO : QString();
}

void TEdicaoDocFinanceiro::VerificarEstadosDoCFOP()
{
    ErroDosEstadosVazios(tributos::VerificarEstadosDoCFOP(UFOrigem, UFDestino, QStringLiteral("P")));
    CarregarCFOPDoDocumento();
    const tributos::EstadosDoCFOP r = tributos::VerificarEstadosDoCFOP(UFOrigem, UFDestino, DestorigDoCFOP);
    // A program filling the document has chosen its CFOP: only the operator is asked. A CFOP the
    // register does not hold has no scope to hold against the states.
    if (r != tributos::EstadosDoCFOP::Atende && Interativo && CFOPNoCadastro)
        PerguntarOuDesistir(tributos::MensagemDosEstadosDoCFOP(r, true));
    if (!Estado.Receber)
        return;
    const bool mesmoEstado = UFOrigem.trimmed().toUpper() == UFDestino.trimmed().toUpper();
    const QString contribuinte = ContribuinteICMSDoCliente.trimmed().toUpper();
    const bool reduzida = mesmoEstado && (contribuinte == u"S" || contribuinte == u"C")
                          && BaseICMSReduzidaLocal.trimmed().toUpper() == u"S";
    if (chkBaseICMSReduzida)
        chkBaseICMSReduzida->setEnabled(reduzida);
    if (!reduzida && TabelaEdicao.isEditing())
        if (db::Field *f = TabelaEdicao.findField(QStringLiteral("BaseCálculoICMSReduzida")); f && f->asString() != u"N")
            f->setValue(QStringLiteral("N"));
}

void TEdicaoDocFinanceiro::VerificarEstadosDoCFOPDoItem()
{
    ErroDosEstadosVazios(tributos::VerificarEstadosDoCFOP(UFOrigem, UFDestino, QStringLiteral("P")));
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !itens->isActive())
        return;
    // the item's own row of the register; the header's is read again when it is asked for
    const QString codfis = Texto(*itens, "CODFIS").trimmed();
    const std::optional<tributos::DadosCFOP> cfop = LerCFOP(codfis);
    CFOPCarregado = codfis;
    CFOPNoCadastro = cfop.has_value();
    DestorigDoCFOP = cfop ? cfop->DESTORIG : QString();
    AplicacaoDoCFOP = cfop ? cfop->APLICACAO : QString();
    const tributos::EstadosDoCFOP r = tributos::VerificarEstadosDoCFOP(UFOrigem, UFDestino, DestorigDoCFOP);
    if (r != tributos::EstadosDoCFOP::Atende && CFOPNoCadastro)
        throw EErro(tributos::MensagemDosEstadosDoCFOP(r, false));
}

void TEdicaoDocFinanceiro::AtualizarICMSSTDeFrete()
{
    db::Dataset *st = Conjunto(QStringLiteral("qryICMSSTCT"));
    const bool aquisicao = EhAquisicaoServicoTransporte(Estado.Parametros.ICMSSTCTConfigurado, Texto(TabelaEdicao, "CODFIS"));
    if (!aquisicao) {
        if (st && st->isActive() && (!st->isEmpty() || st->isEditing()) && !Nulo(*st, "VALORLCTO")) {
            st->edit();
            st->fieldByName(QStringLiteral("VALORLCTO")).clear();
        }
        return;
    }
    if (!st)
        return;
    if (!st->isActive())
        st->open();
    // a payable already settled, or otherwise moved on, keeps its value
    const QString situacao = Texto(*st, "SITPGTO").trimmed().toUpper();
    if (!situacao.isEmpty() && situacao != u"P")
        return;
    const double valor = Arredondar(Numero(TabelaEdicao, "ICM") * 0.8);
    if (std::abs(valor - Numero(*st, "VALORLCTO")) <= ToleranciaValor)
        return;
    st->edit();
    db::Field &campo = st->fieldByName(QStringLiteral("VALORLCTO"));
    if (ValorPositivo(valor))
        campo.setValue(valor);
    else
        campo.clear();
}

// The IPI situation of the item from the exceptions of its product and CFOP (the item's own,
// or else the header's).
void TEdicaoDocFinanceiro::AplicarCSTIPIDasExcecoes(db::Dataset &itens)
{
    QString cfop = Texto(itens, "CODFIS").trimmed();
    if (cfop.isEmpty())
        cfop = Texto(TabelaEdicao, "CODFIS").trimmed();
    if (!ModuloDados)
        return;
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    const auto excecoes = consultas.Excecoes(qint64(Numero(itens, "NUMREF")), cfop, QStringLiteral("N"));
    if (!excecoes)
        return;
    if (!itens.isEditing())
        itens.edit();
    itens.fieldByName(QStringLiteral("CST_IPI")).setValue(excecoes->CSTIPI);
}

void TEdicaoDocFinanceiro::DocfinCODFISValidate(db::Field *campo)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinCODFISValidate"), Interativo);
    if (!execucao || !TabelaEdicao.isActive())
        return;
    const int tipo = Estado.TipoDocumento;
    const bool receber = Estado.Receber;
    if (CalculaICMS && (tipo == 14 || tipo == 19 || (tipo == 28 && receber)))
        GerarObservacoesSubApuracao();
    AjustarTela();
    const bool transferencia = receber && Nome(campo, "CODFISTRF");
    if (Nome(campo, "CODFIS") || transferencia) {
        if (campo->asString().trimmed().isEmpty())
            return;
        // the header's edit checks the value against its lookup
        if (edtCodfis && !transferencia)
            edtCodfis->VerificarDado(*campo);
    }
    CalcularICMSDocumento();
    if (transferencia)
        return;
    db::Dataset *itens = ItensDoDocumento();
    if (TiposQueRecalculamOsItens.Contem(tipo) && itens && itens->isActive() && !itens->isEmpty()) {
        const double comIPI = TotalItensComIPI;
        ParaCadaLinha(*itens, [&](db::Dataset &d) {
            if (receber) {
                DefinirCSTPISCOFINSDoItem();
                if (tipo != 18 && tipo != 19)
                    AplicarCSTIPIDasExcecoes(d);
            }
            if (!d.isEditing())
                d.edit();
            CalcularImpostosItem(d);
            if (d.isEditing())
                d.post();
        });
        // the totals from the items just computed, the discount's residue on the last one
        CalcularImpostosItens(*itens, true);
        TotalItensComIPI = comIPI;
        CalcularICMSDocumento();
        if (CalculaIBSCBS)
            RatearDespesasNaBaseIBSCBS(*itens);
    }
    if (tipo == 0 && !receber)
        TotalBaseICMS = 0;
    if (PersonalizacaoCliente(31) && receber && (tipo == 28 || tipo == 30)) {
        const bool cupom = CFOPsDeCupom.Contem(Texto(TabelaEdicao, "CODFIS"));
        for (QWidget *w : {static_cast<QWidget *>(edtCupomVinculado), FilhoPeloNome(QStringLiteral("edtEmissaoCupomVinculado"))})
            if (w)
                w->setEnabled(cupom);
        if (!cupom && TabelaEdicao.isEditing())
            for (const char *coluna : {"CupomVinculado", "EmissaoCupomVinculado"})
                if (db::Field *f = TabelaEdicao.findField(QString::fromLatin1(coluna)); f && !f->isNull())
                    f->clear();
    }
    if (receber && TabelaEdicao.isEditing() && Numero(TabelaEdicao, "CODOBS") == 0) {
        const int padrao = Parametro("ObservacaoPadrao").toInt();
        if (padrao >= 1)
            TabelaEdicao.fieldByName(QStringLiteral("CODOBS")).setValue(padrao);
    }
    AjustarTela();
}

void TEdicaoDocFinanceiro::qryDocfinitCODFISValidate(db::Field *campo)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("qryDocfinitCODFISValidate"), Interativo);
    db::Dataset *itens = ItensDoDocumento();
    if (!execucao || !itens || !itens->isActive() || !campo)
        return;
    const bool peloCFOP = Nome(campo, "CODFIS");
    const bool pelaAplicacao = !peloCFOP;
    // both cleared: nothing to check nor to compute
    if (Texto(*itens, "CODFIS").trimmed().isEmpty() && Texto(*itens, "Aplicação").trimmed().isEmpty())
        return;
    if (peloCFOP) {
        if (!campo->asString().trimmed().isEmpty())
            ConferirNoCadastro(*campo);
        CarregarUFsDoDocumento();
        VerificarEstadosDoCFOPDoItem();
    }
    const QString aplicacao = BuscarAplicacao(itens, true).trimmed().toUpper();
    const bool aouc = aplicacao == u"A" || aplicacao == u"C";
    const int tipo = Estado.TipoDocumento;
    if (Estado.Receber) {
        // computed before the contributions' situations, whose bases read the item's ICMS
        ComCalculoDoItemRetido(
            [&] {
                if (pelaAplicacao && ICMSPorEstados && Tributos)
                    Tributos->PreencherDadosICMSDoItem(*itens, UFOrigem, UFDestino, aplicacao, true, true);
                if (aouc && tipo == 20)
                    EscreverNoItem(*itens, {{QStringLiteral("CODICMS"), QStringLiteral("90")}});
            },
            true);
        DefinirCSTPISCOFINSDoItem();
        // the item is computed just below
        if (tipo != 18 && tipo != 19)
            ComCalculoDoItemRetido([&] { AplicarCSTIPIDasExcecoes(*itens); }, false);
    } else {
        ComCalculoDoItemRetido(
            [&] {
                if (ICMSPorEstados && Tributos)
                    Tributos->PreencherDadosICMSDoItem(*itens, UFOrigem, UFDestino, aplicacao, true, true);
                if (aouc)
                    EscreverNoItem(*itens, {{QStringLiteral("CODICMS"), QStringLiteral("90")}});
            },
            false);
    }
    CalcularImpostosItem(*itens);
    if (pelaAplicacao) {
        if (Estado.Receber) {
            IPINaBasePISCOFINS = false;
        } else {
            AplicacaoItem = BuscarAplicacao(itens, true);
            IPINaBasePISCOFINS = AplicacaoItem.trimmed().toUpper() == u"R";
            qryDocfinitCST_PISChange();
            qryDocfinitCST_COFINSChange();
        }
    }
    if (CalculaIBSCBS)
        CalcularBaseIBSCBSItem(*itens);
}

void TEdicaoDocFinanceiro::ComCalculoDoItemRetido(const std::function<void()> &escrever, bool calcularAoFim)
{
    // the calculation the batch's writes asked for is the same whichever asked: run after the last
    // write it gives what the run after each write left
    const bool retidoAntes = std::exchange(CalculoDoItemRetido, true);
    const bool devidoAntes = std::exchange(CalculoDoItemDevido, false);
    db::Field *const campoAntes = std::exchange(CampoDoCalculoDevido, nullptr);
    const auto liberar = [&] {
        const bool devido = CalculoDoItemDevido;
        db::Field *const campo = CampoDoCalculoDevido;
        CalculoDoItemRetido = false;
        CalculoDoItemDevido = false;
        CampoDoCalculoDevido = nullptr;
        return std::make_pair(devido, campo);
    };
    const auto restaurar = [&] {
        CalculoDoItemRetido = retidoAntes;
        CalculoDoItemDevido = devidoAntes;
        CampoDoCalculoDevido = campoAntes;
    };
    try {
        escrever();
    } catch (...) {
        // a write refused midway leaves the columns written before it computed, as it did
        const auto [devido, campo] = liberar();
        try {
            if (devido)
                qryDocfinitCODICMSChange(campo);
        } catch (...) {
        }
        restaurar();
        throw;
    }
    const auto [devido, campo] = liberar();
    if (devido && calcularAoFim) {
        try {
            qryDocfinitCODICMSChange(campo);
        } catch (...) {
            restaurar();
            throw;
        }
    }
    restaurar();
}

void TEdicaoDocFinanceiro::qryDocfinitCODICMSChange(db::Field *campo)
{
    // the item calculation rewrites the situation and the rate itself: it is not followed again
    if (TributosEmExecucao.contains(QStringLiteral("CalcularImpostosItem")) && (Nome(campo, "CODICMS") || Nome(campo, "ALIQICMS")))
        return;
    ExecucaoDoTributo execucao(*this, QStringLiteral("qryDocfinitCODICMSChange"), Interativo);
    db::Dataset *itens = ItensDoDocumento();
    if (!execucao || !itens || !itens->isActive())
        return;
    // a payable's IPI also rebuilds the contributions' bases: it is followed at once
    if (CalculoDoItemRetido && !(!Estado.Receber && Nome(campo, "IPI"))) {
        CalculoDoItemDevido = true;
        CampoDoCalculoDevido = campo;
        return;
    }
    CalcularImpostosItem(*itens);
    if (!Estado.Receber && Nome(campo, "IPI")) {
        qryDocfinitCST_PISChange();
        qryDocfinitCST_COFINSChange();
    }
    if (CalculaIBSCBS)
        CalcularBaseIBSCBSItem(*itens);
}
