// The municipal service data of a document: the place of the service, the city where its ISS is
// due and its destination, the customer withholding the ISS (kept in DESPESAS instead of an ISS
// payable) and the defaults of the ISS tab; the total freight from a unit freight and the
// forecast value of a header without value.
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/impostos/LinhasDosTributos.h"
#include "Sf/impostos/PedeCalculoSeguro.h"
#include "Sf/gravacao/ValorLiquido.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

using namespace sf;
using namespace sf::leitura;

namespace dadosmunicipais {

using sf::leitura::Editando;

void PorDadoMunicipal(db::Dataset &d, const QString &coluna, const QVariant &v)
{
    if (db::Field *f = d.findField(coluna)) {
        if (!Editando(d))
            d.edit();
        f->setValue(v);
    }
}
void PorDadoMunicipal(db::Dataset &d, const char *coluna, const QVariant &v) { PorDadoMunicipal(d, QString::fromUtf8(coluna), v); }

} // namespace dadosmunicipais

using namespace dadosmunicipais;

void TEdicaoDocFinanceiro::DocfinEstadoLocalDaPrestacaoChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinEstadoLocalDaPrestacaoChange"), Interativo);
    if (!execucao || !TabelaEdicao.isActive())
        return;
    PorDadoMunicipal(TabelaEdicao, "CidadeLocalDaPrestação", QVariant());
}

bool TEdicaoDocFinanceiro::IncidenciaEditavel() const
{
    return Texto(TabelaEdicao, "MotivoNãoRetenção").trimmed() == u"05" || !gbxDESDocrec || !gbxDESDocrec->isVisibleTo(this);
}

void TEdicaoDocFinanceiro::DocfinNatOpeBHISSDigitalChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinNatOpeBHISSDigitalChange"), Interativo);
    if (!execucao || Estado.Receber || !TabelaEdicao.isActive())
        return;
    const bool editavel = IncidenciaEditavel();
    const QString cidade = Texto(TabelaEdicao, "CidadeIncidênciaISSQN").trimmed();
    if (!cidade.isEmpty() && editavel) {
        // a city missing from the table gives no destination: the payable takes the defaults
        const double prefeitura =
            PrimeiroValor(QString::fromUtf8("select Prefeitura from \"Municípios\" where UF=:ESTADO and Cidade=:CIDADE"),
                          {Texto(TabelaEdicao, "EstadoIncidênciaISSQN").trimmed(), cidade})
                .toDouble();
        if (DespesasVinculadas.DefinirDestinoISS)
            DespesasVinculadas.DefinirDestinoISS(prefeitura);
        if (DespesasVinculadas.PrepararDespesaISS)
            DespesasVinculadas.PrepararDespesaISS();
    }
    for (QWidget *w : {static_cast<QWidget *>(edtEstadoIncidencia), static_cast<QWidget *>(edtMunicipioIncidencia)})
        if (w)
            w->setEnabled(editavel);
}

void TEdicaoDocFinanceiro::DocrecRetemISSChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocrecRetemISSChange"), Interativo);
    if (!execucao || !TabelaEdicao.isActive())
        return;
    ISSRetido = ClienteRetemISS = Texto(TabelaEdicao, "RetemISS").trimmed().toUpper() == u"S";
    if (pnlDocrecSVISSRetido)
        pnlDocrecSVISSRetido->setVisible(ISSRetido);
    if (pnlDocrecSVDespesasInclusas)
        pnlDocrecSVDespesasInclusas->setVisible(!ISSRetido);
    if (!ISSRetido && lblDestinoISS && pnlDocrecSVDespesasInclusas) {
        if (lblDestinoISS->parentWidget() != pnlDocrecSVDespesasInclusas)
            lblDestinoISS->setParent(pnlDocrecSVDespesasInclusas);
        lblDestinoISS->move(449, 14);
        lblDestinoISS->show();
    }
    MoverISSRetido();
}

void TEdicaoDocFinanceiro::MoverISSRetido()
{
    db::Dataset &m = TabelaEdicao;
    db::Dataset *iss = Conjunto(QStringLiteral("qryISS"));
    if (!m.isActive() || !iss || !iss->isActive())
        return;
    // a payable already settled keeps its value either way: moving it would pay the ISS twice
    const QString situacao = iss->isEmpty() ? QString() : Texto(*iss, "SITPGTO").trimmed().toUpper();
    const bool pendente = situacao.isEmpty() || situacao == u"P";
    if (ISSRetido) {
        if (!pendente)
            return;
        const double valor = iss->isEmpty() ? 0.0 : Numero(*iss, "VALORLCTO");
        PorDadoMunicipal(m, "DESPESAS", valor);
        if (iss->isEmpty())
            iss->append();
        PorDadoMunicipal(*iss, "VALORLCTO", 0.0);
        CalcularValorLancamento(*this);
        return;
    }
    if (pendente) {
        if (iss->isEmpty())
            iss->append();
        PorDadoMunicipal(*iss, "VALORLCTO", Numero(m, "DESPESAS"));
    }
    PorDadoMunicipal(m, "DESPESAS", 0.0);
}

void TEdicaoDocFinanceiro::tbsBHISSDigitalShow()
{
    if (!PersonalizacaoCliente27() || !Estado.Receber || !TabelaEdicao.isActive())
        return;
    db::Dataset &m = TabelaEdicao;
    if (EmitenteOptanteSimplesNacional())
        PorDadoMunicipal(m, "RegimeEspecialTributaçãoDES30", QStringLiteral("09"));
    const QVariant cliente = Valor(m, "CLIENTE");
    const QString cgccpf =
        PrimeiroValor(QStringLiteral("select CGCCPF from CADASTRO where NUMCAD=:C"), {cliente}).toString().trimmed();
    if (cgccpf.size() == 11 || Texto(m, "RetemISS").trimmed().toUpper() == u"N") {
        PorDadoMunicipal(m, "NatOpeNFSE", QStringLiteral("1"));
        return;
    }
    if (!Editando(m))
        m.edit();
    const QString natureza = Valor(m, "NatOpeNFSE").toString();
    if (natureza.isEmpty() || natureza == u" ")
        PorDadoMunicipal(m, "NatOpeNFSE", QStringLiteral("2"));
    if (!Texto(m, "CidadeLocalDaPrestação").trimmed().isEmpty() || cliente.isNull())
        return;
    const auto d = Consulta(QStringLiteral("select ESTADO, CIDADE, PAIS from CADASTRO where NUMCAD=:C"), {cliente});
    if (d->isEmpty())
        return;
    PorDadoMunicipal(m, "EstadoLocalDaPrestação", d->field(0).value());
    PorDadoMunicipal(m, "CidadeLocalDaPrestação", d->field(1).value());
    PorDadoMunicipal(m, "PaisLocalDaPrestação", d->field(2).value());
}

void TEdicaoDocFinanceiro::FreteUnitarioChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("FreteUnitarioChange"), Interativo);
    db::Dataset *itens = ItensDoDocumento();
    if (!execucao || !TabelaEdicao.isActive() || !itens || !itens->isActive())
        return;
    double quantidade = 0;
    ParaCadaLinha(*itens, [&](db::Dataset &d) { quantidade += Numero(d, "QTDE"); });
    PorDadoMunicipal(TabelaEdicao, "FreteTotal", Arredondar(Numero(TabelaEdicao, "FreteUnitario") * quantidade));
}

void TEdicaoDocFinanceiro::DocfinVALPREVChange(db::Field *)
{
    ExecucaoDoTributo execucao(*this, QStringLiteral("DocfinVALPREVChange"), Interativo);
    if (!execucao || !TabelaEdicao.isActive())
        return;
    if (Numero(TabelaEdicao, "VALOR") < ToleranciaValor)
        PorDadoMunicipal(TabelaEdicao, "VALOR", Valor(TabelaEdicao, "VALPREV"));
}

void TEdicaoDocFinanceiro::LigarDadosMunicipais()
{
    using Manipulador = void (TEdicaoDocFinanceiro::*)(db::Field *);
    const std::pair<ManipuladorDeCampo ManipuladoresDoCabecalho::*, Manipulador> ligacoes[] = {
        {&ManipuladoresDoCabecalho::DocfinEstadoLocalDaPrestacaoChange, &TEdicaoDocFinanceiro::DocfinEstadoLocalDaPrestacaoChange},
        {&ManipuladoresDoCabecalho::DocfinNatOpeBHISSDigitalChange, &TEdicaoDocFinanceiro::DocfinNatOpeBHISSDigitalChange},
        {&ManipuladoresDoCabecalho::DocrecRetemISSChange, &TEdicaoDocFinanceiro::DocrecRetemISSChange},
        {&ManipuladoresDoCabecalho::FreteUnitarioChange, &TEdicaoDocFinanceiro::FreteUnitarioChange},
        {&ManipuladoresDoCabecalho::DocfinVALPREVChange, &TEdicaoDocFinanceiro::DocfinVALPREVChange},
    };
    for (const auto &[vaga, membro] : ligacoes)
        if (!(Manipuladores.*vaga))
            Manipuladores.*vaga = [this, membro](db::Field &campo) { (this->*membro)(&campo); };
    if (!Manipuladores.qryDocoriBeforeDelete)
        Manipuladores.qryDocoriBeforeDelete = [this](db::Dataset &d) { qryDocoriBeforeDelete(d); };
    if (!Manipuladores.qryDocoriAfterDelete)
        Manipuladores.qryDocoriAfterDelete = [this](db::Dataset &d) { qryDocoriAfterDelete(d); };
    if (pgcInfo && tbsBHISSDigital)
        connect(pgcInfo, &QTabWidget::currentChanged, this,
                Protegido(this, QStringLiteral("TEdicaoDocFinanceiro::tbsBHISSDigitalShow"), [this] {
                    if (pgcInfo->currentWidget() == tbsBHISSDigital)
                        tbsBHISSDigitalShow();
                }));
}

void TEdicaoDocFinanceiro::lblCalcularSeguroClick()
{
    db::Dataset *origens = Conjunto(QStringLiteral("qryDocori"));
    if (!origens || !origens->isActive() || !TabelaEdicao.isActive())
        return;
    TPedeCalculoSeguro dialogo(this);
    dialogo.CarregarNotasTransportadas(*origens);
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return;
    dialogo.setResult(QDialog::Accepted);
    db::Dataset &m = TabelaEdicao;
    if (!Editando(m))
        m.edit();
    // the rows' own total, whatever the surplus deletes took from the goods' value meanwhile
    const double mercadorias = dialogo.CalcularSeguroDasNotas(*origens);
    PorDadoMunicipal(m, "VALMERCTRP", mercadorias);
    // an amount: to the cent
    PorDadoMunicipal(m, "SEGURO", Arredondar(mercadorias * dialogo.Percentual() / 100));
}

void TEdicaoDocFinanceiro::qryDocoriBeforeDelete(db::Dataset &origens)
{
    if (Interativo)
        valorDaOrigemExcluida_ = Numero(origens, "VALOR");
}

void TEdicaoDocFinanceiro::qryDocoriAfterDelete(db::Dataset &)
{
    if (!Interativo || !TabelaEdicao.isActive())
        return;
    PorDadoMunicipal(TabelaEdicao, "VALMERCTRP", Numero(TabelaEdicao, "VALMERCTRP") - valorDaOrigemExcluida_);
    valorDaOrigemExcluida_ = 0;
}
