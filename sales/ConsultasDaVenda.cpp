/*
 * Wraps three reads so that callers get plain values: a stored procedure's output, an item row as
 * a struct, and an address as an optional. The procedure call and the address lookup build a
 * dataset of their own each time, while the item reader works on the caller's dataset and leaves
 * its cursor where it is. Only the address lookup turns a failure into an empty result; an
 * exception in the other two reaches the caller.
 */
#include "sales/ConsultasDaVenda.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace sales {

// The keys of caracteristicas must differ from the names in entradas and from saida, because each
// adds a parameter of its own.
double ChamarProcedimentoDePreco(db::Connection &conexao, const QString &procedimento,
                                 std::initializer_list<std::pair<const char *, QVariant>> entradas, const QString &saida,
                                 const QVariantMap &caracteristicas)
{
    db::Dataset p(QStringLiteral("stp") + procedimento);
    p.setConnection(&conexao);
    p.setProcedureName(procedimento);
    for (const auto &[nome, valor] : entradas) {
        // The type stays Unknown here; the QVariant set on the next line brings its own.
        p.params().add(db::Param(QString::fromLatin1(nome), db::FieldType::Unknown));
        p.paramByName(QString::fromLatin1(nome)).setValue(valor);
    }
    for (auto c = caracteristicas.cbegin(); c != caracteristicas.cend(); ++c) {
        p.params().add(db::Param(c.key(), db::FieldType::Unknown));
        p.paramByName(c.key()).setValue(c.value());
    }
    p.params().add(db::Param(saida, db::FieldType::Float, db::ParamDirection::Output));
    p.execProc();
    // A null QVariant converts to 0.
    return p.paramByName(saida).value().toDouble();
}

namespace {

double NumeroDoItemDaVenda(db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

}

// NUMREF and CODICMS are read with fieldByName, so the dataset has to carry them; the figures go
// through findField and may be absent.
ItemDaVenda ItemDaVendaDoRegistro(db::Dataset &itens)
{
    ItemDaVenda item;
    item.NUMREF = itens.fieldByName(QStringLiteral("NUMREF")).asLargeInt();
    item.CODICMS = itens.fieldByName(QStringLiteral("CODICMS")).asString();
    item.VALORVENDA = NumeroDoItemDaVenda(itens, "VALORVENDA");
    item.DescontoItem = NumeroDoItemDaVenda(itens, "DescontoItem");
    item.IPI = NumeroDoItemDaVenda(itens, "IPI");
    item.ALIQICMS = NumeroDoItemDaVenda(itens, "ALIQICMS");
    item.REDICMS = NumeroDoItemDaVenda(itens, "REDICMS");
    item.MVA = NumeroDoItemDaVenda(itens, "MVA");
    return item;
}

std::optional<EnderecoDoCEP> ConsultarCEP(const QString &cep)
{
    if (cep.trimmed().isEmpty() || !ModuloDados)
        return std::nullopt;
    db::Dataset consulta(QStringLiteral("ConsultaCEP"));
    consulta.setConnection(&ModuloDados->EmpresaAdm);
    consulta.setLockType(db::LockType::ReadOnly);
    consulta.setCommandTimeout(60);
    consulta.setSql(QStringLiteral("select * from dbo.FConsulta_CEP( :CEP )"));
    consulta.paramByName(QStringLiteral("CEP")).setType(db::FieldType::String);
    consulta.paramByName(QStringLiteral("CEP")).setValue(cep.trimmed());
    // Only the opening is guarded; an exception while the connection or the parameter is set up
    // still reaches the caller.
    try {
        TAmpulheta ampulheta;
        consulta.open();
    } catch (const std::exception &) {
        // an unreachable lookup leaves the address as it is
        return std::nullopt;
    }
    // A column the result lacks reads as empty text, so a result without logradouro counts as an
    // address not found.
    const auto texto = [&](const char *campo) {
        const db::Field *f = consulta.findField(QString::fromLatin1(campo));
        return f ? f->asString().trimmed() : QString();
    };
    if (consulta.isEmpty() || texto("logradouro").isEmpty())
        return std::nullopt;
    return EnderecoDoCEP{texto("logradouro"), texto("bairro"), texto("cidade"), texto("uf")};
}

}
