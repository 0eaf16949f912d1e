// The party of the document: what choosing the customer or the supplier brings from its
// registration (the receipt's withholdings, the default classification, the delivery address,
// the final-consumer flag) and the check of the access key against it.
#include "Sf/consultas/ComissoesPagas.h"
#include "Sf/editor/CamposDoCabecalho.h"

#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/editor/PadroesDeEntrada.h"
#include "tributos/Autonomo.h"
#include "tributos/ConsultasNoBanco.h"

namespace sf {

namespace cadastrododocumento {

using namespace leitura;

QString ColunaDoCadastro(const TEdicaoDocFinanceiro &e) { return e.Receber() ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR"); }

bool Pendente(const db::Dataset &d) { return Texto(d, "SITPGTO").trimmed().isEmpty() || Texto(d, "SITPGTO") == u"P"; }

// The payable's value follows the computed one; below the tolerance it is cleared, not 0.
void AcompanharValor(db::Dataset &d, double v)
{
    if (!(std::abs(v - Numero(d, "VALORLCTO")) > 4e-7))
        return;
    if (d.isEmpty())
        d.append();
    else if (!d.isEditing())
        d.edit();
    d.fieldByName(QStringLiteral("VALORLCTO")).setValue(v > 4e-7 ? QVariant(v) : QVariant());
}

void RetencoesDoRecibo(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    const int t = e.TipoDocumento();
    db::Dataset *inssRpa = e.Conjunto(QStringLiteral("qryINSSRPA"));
    db::Dataset *irrf = e.Conjunto(QStringLiteral("qryIRRF"));
    if (!ModuloDados)
        return;
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    const QVariant pessoa = Valor(m, "FORNECEDOR");
    const QDate data = Valor(m, "DATAEMI").toDate();
    const double bruto = Numero(m, "TOTITENS");
    const qint64 numint = Valor(m, "NUMINT").toLongLong();
    double inss = 0;
    if (t == 5 && inssRpa && inssRpa->isActive()) {
        if (Pendente(*inssRpa)) {
            tributos::ParametrosINSSRPA p;
            p.AliquotaINSSAutonomoRPA = ParametroNumero("AlíquotaINSSAutônomoRPA");
            p.INSSMaximoRPA = ParametroNumero("INSSMáximoRPA");
            inss = tributos::CalcularINSSRPA(consultas, p, pessoa, data, bruto, numint);
            AcompanharValor(*inssRpa, inss);
        } else {
            // A settled INSS is what the worker paid: the IRRF base deducts it.
            inss = Numero(*inssRpa, "VALORLCTO");
        }
    }
    if (irrf && irrf->isActive() && Pendente(*irrf)) {
        const double v = tributos::CalcularIRRFRPA(consultas, pessoa, data, bruto, numint, Numero(m, "ReduçãoBaseIRRFRPA"), inss);
        AcompanharValor(*irrf, v);
    }
}

void ClassificacaoDoCadastro(TEdicaoDocFinanceiro &e, const QVariant &parte)
{
    const int t = e.TipoDocumento();
    if (t == 22 || t == 23 || t == 24 || t == 26 || t == 46)
        return;
    db::Dataset &m = e.TabelaEdicao;
    db::Dataset *ev = e.Conjunto(QStringLiteral("qryDocpagev"));
    if (!ev || !ev->isActive() || !ev->isEmpty() || !ModuloDados)
        return;
    // no party has no registration to bring: a transport document clears its customer at each
    // party typed before its payer is known
    if (parte.isNull())
        return;
    db::Dataset c;
    c.setLockType(db::LockType::ReadOnly);
    c.setConnection(&ModuloDados->Geral);
    c.setSql(QStringLiteral("select CONTAEV, CONTACC from CADASTRO where NUMCAD=:N and coalesce(Inativo,'N')='N'"));
    c.params()[0].setValue(parte);
    c.open();
    const QString contaev = Texto(c, "CONTAEV").trimmed();
    if (c.isEmpty() || contaev.isEmpty())
        return;
    const double valor = Numero(m, "VALORLCTO");
    ev->append();
    ev->fieldByName(QStringLiteral("CONTAEV")).setValue(contaev);
    if (valor > 4e-7)
        ev->fieldByName(QStringLiteral("VALOR")).setValue(valor);
    ev->post();
    db::Dataset *cc = e.Conjunto(QStringLiteral("qryDocpagcc"));
    if (!e.Estado.ClassificacaoPorCategoria || !cc || !cc->isActive() || !cc->isEmpty())
        return;
    QString contacc = Texto(c, "CONTACC").trimmed();
    if (contacc.isEmpty())
        contacc = PrimeiroValor(QStringLiteral("select CONTACC from LOCAL where FILIAL is not null and LOCAL=:L"), {Valor(m, "LOCAL")})
                      .toString()
                      .trimmed();
    if (contacc.isEmpty())
        return;
    cc->append();
    cc->fieldByName(QStringLiteral("CONTACC")).setValue(contacc);
    if (cc->findField(QStringLiteral("CONTAEV")))
        cc->fieldByName(QStringLiteral("CONTAEV")).setValue(contaev);
    if (valor > 4e-7)
        cc->fieldByName(QStringLiteral("VALOR")).setValue(valor);
    cc->post();
}

// The delivery address: a saved document whose customer is unchanged keeps what it has and
// fills what is empty; a new document or another customer takes the customer's address whole,
// so no line of the previous one stays beside the new one.
void EnderecoDeEntrega(TEdicaoDocFinanceiro &e, const QVariant &parte)
{
    db::Dataset &m = e.TabelaEdicao;
    static const char *const colunas[] = {"ENDENT", "COMPENT", "NUMENT", "BAIRROENT", "ESTADOENT", "CIDADEENT", "FONEENT", "CEPENT"};
    const auto c = Consulta(QStringLiteral("select ENDENT, COMPENT, NUMENT, BAIRROENT, ESTADOENT, CIDADEENT, FONEENT, CEPENT "
                                           "from CLIENTE where CLIENTE=:C"),
                            {parte});
    const db::Field &campoDaParte = m.fieldByName(ColunaDoCadastro(e));
    const bool mesmoDocumento = !Nulo(m, "NUMINT") && campoDaParte.oldValue() == campoDaParte.value();
    for (const char *coluna : colunas) {
        db::Field &f = m.fieldByName(QString::fromLatin1(coluna));
        const QString doCliente = Texto(*c, coluna).trimmed();
        if (mesmoDocumento && (!f.asString().trimmed().isEmpty() || doCliente.isEmpty()))
            continue;
        const QVariant valor = doCliente.isEmpty() ? QVariant() : Valor(*c, coluna);
        if (QByteArray(coluna) == "CEPENT") {
            // A copied post code is not looked up again.
            const auto validar = f.onValidate.handler();
            f.onValidate.clear();
            f.setValue(valor);
            f.onValidate.set(validar);
        } else {
            f.setValue(valor);
        }
    }
}

void DocfinCADASTROChange(TEdicaoDocFinanceiro &e, db::Field &campo)
{
    db::Dataset &m = e.TabelaEdicao;
    const int t = e.TipoDocumento();
    const QVariant parte = campo.value();
    if (m.state() == db::DatasetState::Edit)
        e.CadastroAlterado = true;
    // another supplier's agents: their open commissions
    if (UsaComissoesPagas(e)) {
        AbrirComissoesEmAberto(e);
        ComissoesAlteradas(e) = true;
    }
    DefinirPadroesDeEntrada(e);
    if (t == 5 || t == 38)
        RetencoesDoRecibo(e);
    ClassificacaoDoCadastro(e, parte);
    if (t == 14 || t == 42)
        AplicarConvenioDoCliente(e);
    if (e.Receber() && (t == 14 || t == 28 || t == 30))
        EnderecoDeEntrega(e, parte);
    // A recipient that pays ICMS is not a final consumer; the flag follows each party.
    const bool emissaoPropria = Texto(m, "EmissãoNotaFiscal") == u"P";
    if (e.ItensDoDocumento() && (e.Fiscal.Guia || e.Fiscal.GuiaReduzida) && (e.Receber() || emissaoPropria)
        && m.state() != db::DatasetState::Browse && m.findField(QStringLiteral("indFinal"))) {
        e.CarregarUFsDoDocumento();
        m.fieldByName(QStringLiteral("indFinal")).setValue(IndicadorDeConsumidorFinal(e.ContribuinteICMSDoCliente));
    }
    ValidarChaveNFe(e, false);
    e.AjustarTelaUmaVez();
}

} // namespace cadastrododocumento

using namespace cadastrododocumento;

void RegistrarManipuladoresDoCadastro(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    e.Manipuladores.DocfinCADASTROChange = [editor](db::Field &f) { DocfinCADASTROChange(*editor, f); };
}

} // namespace sf
