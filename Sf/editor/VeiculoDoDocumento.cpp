// The vehicle of a fuelling, lubrication or transport document: the vehicle's row, its default
// cost centre, the meter reading of a lubrication note, and the carrier's plate copied from the
// vehicle. Each editor keeps the vehicle of its own document: a second window choosing another
// vehicle does not change what this one copies.
#include "Sf/editor/CamposDoCabecalho.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"

#include <QObject>

namespace sf {

namespace veiculododocumento {

using namespace leitura;

// Finds the vehicle holder by object name among the editor's direct children and creates it on
// first use. The constructor sets that same name and parent, so later calls find it and Qt deletes
// it with the editor. Changing the name in one place alone would give a new holder on each call.
TMedidorDoVeiculo &Medidor(TEdicaoDocFinanceiro &e)
{
    auto *m = e.findChild<TMedidorDoVeiculo *>(QStringLiteral("MedidorDoVeiculo"), Qt::FindDirectChildrenOnly);
    return m ? *m : *new TMedidorDoVeiculo(&e);
}

void DocfinVeiculoChange(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    TMedidorDoVeiculo &v = Medidor(e);
    // A null vehicle converts to 0 here and is still queried, so the previous vehicle's row does
    // not stay selected.
    v.SelecionarVeiculo(Valor(m, "Veículo").toInt());
    // Kinds other than 44, 45 and 46 stop after the selection and keep their cost centres as they
    // are.
    const int t = e.TipoDocumento();
    if (t != 44 && t != 45 && t != 46)
        return;
    db::Dataset *cc = e.Conjunto(QStringLiteral("qryDocpagcc"));
    const QString centro = Texto(v.qryInfoVeiculo, "CentroDeCusto").trimmed();
    // The default is appended only to an open and empty cost-centre data set, so rows already
    // there are neither replaced nor doubled when the vehicle changes again.
    if (!cc || !cc->isActive() || !cc->isEmpty() || centro.isEmpty())
        return;
    cc->append();
    cc->fieldByName(QStringLiteral("CONTACC")).setValue(centro);
    // A value of 4e-7 or less counts as zero: the row is posted with its centre and VALOR unset.
    if (Numero(m, "VALORLCTO") > 4e-7)
        cc->fieldByName(QStringLiteral("VALOR")).setValue(Numero(m, "VALORLCTO"));
    cc->post();
}

void DocfinOdometroValidate(TEdicaoDocFinanceiro &e, db::Field &odometro)
{
    if (odometro.isNull())
        throw EErro(QStringLiteral("Marcação não foi informada"));
    db::Dataset &m = e.TabelaEdicao;
    TMedidorDoVeiculo &v = Medidor(e);
    const QDate data = Valor(m, "DATSAI").toDate();
    v.ValidarMarcacao(odometro.asFloat(), data);
    // The checks run in order: null, negative, then whether a change is allowed. A valid reading
    // is still refused unless the row is being inserted or the editor is in mode 2.
    if (m.state() != db::DatasetState::Insert && e.Modo() != 2)
        throw EErro(QStringLiteral("Marcação não pode ser alterada por esta rotina. Para alterar ir em [Manutenção]/Cadastro/Lubrificação"));
}

} // namespace veiculododocumento

using namespace veiculododocumento;

TMedidorDoVeiculo::TMedidorDoVeiculo(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("MedidorDoVeiculo"));
    qryInfoVeiculo.setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        qryInfoVeiculo.setConnection(&ModuloDados->Empresa);
    qryInfoVeiculo.setSql(QString::fromUtf8("select \"Veículo\", \"Descrição\", MODELO, Marca, Placa, UFPlaca, UnidadeMedidor, "
                                            "CentroDeCusto from \"Veículo\" where \"Veículo\"=:VEICULO"));
}

void TMedidorDoVeiculo::SelecionarVeiculo(int veiculo)
{
    qryInfoVeiculo.close();
    qryInfoVeiculo.params()[0].setValue(veiculo);
    qryInfoVeiculo.open();
}

void TMedidorDoVeiculo::ReabrirVeiculo()
{
    if (!qryInfoVeiculo.isActive())
        return;
    // The parameter keeps its value across close and open, so the same vehicle is read again with
    // its current data.
    qryInfoVeiculo.close();
    qryInfoVeiculo.open();
}

int TMedidorDoVeiculo::ObterVeiculo() const
{
    return qryInfoVeiculo.isActive() && !qryInfoVeiculo.isEmpty() ? Valor(qryInfoVeiculo, "Veículo").toInt() : 0;
}

void TMedidorDoVeiculo::ValidarMarcacao(double marcacao, const QDate &)
{
    if (marcacao < 0)
        throw EErro(QStringLiteral("A marcação não pode ser negativa"));
}

double TMedidorDoVeiculo::ObterAcumulado(double marcacao, const QDate &) const { return marcacao; }

void lblbscVeiculoClick(TEdicaoDocFinanceiro &e)
{
    db::Dataset &m = e.TabelaEdicao;
    TMedidorDoVeiculo &v = Medidor(e);
    // The document's own vehicle, whatever another window chose since.
    if (!Nulo(m, "Veículo"))
        v.SelecionarVeiculo(Valor(m, "Veículo").toInt());
    // With a null vehicle in the document, the one last selected is used; 0 means the query is
    // closed or found no row.
    if (v.ObterVeiculo() == 0)
        throw EErro(QStringLiteral("Não há veículo definido"));
    TAmpulheta ampulheta;
    if (!m.isEditing())
        m.edit();
    m.fieldByName(QStringLiteral("MARCA")).setValue(Valor(v.qryInfoVeiculo, "Marca"));
    m.fieldByName(QStringLiteral("UFPLACA")).setValue(Valor(v.qryInfoVeiculo, "UFPlaca"));
    m.fieldByName(QStringLiteral("PLACA")).setValue(Valor(v.qryInfoVeiculo, "Placa"));
}

void RegistrarManipuladoresDoVeiculo(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    // The handlers capture a bare pointer to the editor that stores them, so a copy must not
    // outlive it.
    e.Manipuladores.DocfinVeiculoChange = [editor](db::Field &) { DocfinVeiculoChange(*editor); };
    e.Manipuladores.DocfinOdometroValidate = [editor](db::Field &f) { DocfinOdometroValidate(*editor, f); };
}

} // namespace sf
