#include "Repositorio/custom/ProcedimentosDaEntidade.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Identificadores.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/custom/ConsultasDaCustomizacao.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/PastasDoRepositorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <memory>
#include <utility>

namespace {

using consultas_da_customizacao::Valores;
using consultas_da_customizacao::Executar;
using consultas_da_customizacao::Texto;

// the rows under this file's own dataset name
std::unique_ptr<db::Dataset> abrirDoProcedimento(db::Connection &conexao, const QString &sql, const Valores &valores, bool somenteLeitura = true)
{
    return consultas_da_customizacao::Abrir(conexao, sql, valores, somenteLeitura, QStringLiteral("qryProcedimento"));
}

std::unique_ptr<db::Dataset> procedimentoPorId(db::Connection &conexao, int idPrgAgr, bool somenteLeitura)
{
    auto q = abrirDoProcedimento(conexao, QStringLiteral("select * from PrgAgr where idPrgAgr=:id"), {{QStringLiteral("id"), idPrgAgr}},
                   somenteLeitura);
    if (q->isEmpty())
        throw EErro(QStringLiteral("O procedimento %1 não existe mais").arg(idPrgAgr));
    return q;
}

bool nomeLivre(const QString &nome, const QString &linguagem, db::Connection &conexao)
{
    try {
        VerificarNomeDaRotina(nome, linguagem, 0, conexao);
        return true;
    } catch (const EErro &e) {
        if (e.Mensagem() != MensagemDeNomeRepetido(linguagem))
            throw;
        return false;
    }
}

}

const QStringList &TiposDeProcedimento()
{
    static const QStringList tipos{QStringLiteral("Cálculo"), QStringLiteral("Validação"), QStringLiteral("Propagação"),
                                   QStringLiteral("Gatilho")};
    return tipos;
}

int IconeDoTipoDeProcedimento(const QString &tipo)
{
    static const int icones[] = {24, 32, 29, 44};
    const int i = int(TiposDeProcedimento().indexOf(tipo));
    return i < 0 ? -1 : icones[i];
}

int IconeDoProcedimento(const QString &linguagem, const QString &status, const QString &depuracao)
{
    if (status == u"Ativo" && depuracao == u"Sim")
        return linguagem == u"SQL" ? 43 : 42;
    if (status == u"Ativo" && depuracao == u"Não")
        return 54;
    if (status == u"Inativo" && depuracao == u"Sim")
        return 55;
    return 39;
}

int IconeDoParametro(const QString &qualificador)
{
    if (qualificador == u"Entrada")
        return 35;
    if (qualificador == u"Saída")
        return 34;
    return 46;
}

bool ProcedimentoAceitaParametro(const QString &linguagem, const QString &tipo)
{
    if (linguagem == u"SQL")
        return tipo == u"Cálculo" || tipo == u"Validação";
    return linguagem == u"Pascal" && tipo == u"Cálculo";
}

bool CampoPodeSerParametro(QChar tipoDoCampo)
{
    return tipoDoCampo != u'T' && tipoDoCampo != u'B' && tipoDoCampo != u'R';
}

QString NomeInicialDoProcedimento(const QString &tipo, const QString &tabela)
{
    if (tabela.trimmed().isEmpty())
        return QStringLiteral("<Informar nome do ") + tipo + u'>';
    return CriarIdentificadorValido(nullptr, tipo + QStringLiteral("Em") + tabela);
}

int CriarProcedimentoDaEntidade(TLibCamposAgregados &motor, const QString &linguagem, const QString &tipo,
                                const QString &tabela, db::Connection &conexao)
{
    VerificarAdministradorDasEntidades();
    if (!TiposDeProcedimento().contains(tipo) || (linguagem != u"SQL" && linguagem != u"Pascal") ||
        (tipo == u"Gatilho" && linguagem != u"SQL"))
        throw EErro(QStringLiteral("Não há procedimento '%1' em %2").arg(tipo, linguagem));
    const QString base = NomeInicialDoProcedimento(tipo, tabela);
    // Checked inside the transaction: a second workstation's check waits for this commit.
    db::TransactionGuard transacao(conexao);
    QString nome = base;
    for (int n = 2; !nomeLivre(nome, linguagem, conexao); ++n)
        nome = base + QString::number(n);
    auto rotina = abrirDoProcedimento(conexao, QStringLiteral("select * from PrgAgr where idPrgAgr=:id"), {{QStringLiteral("id"), 0}}, false);
    rotina->append();
    auto definir = [&rotina](const char *coluna, const QVariant &valor) {
        rotina->fieldByName(QString::fromLatin1(coluna)).setValue(valor);
    };
    definir("Nome", nome);
    definir("Linguagem", linguagem);
    definir("Tipo", tipo);
    definir("Tabela", tabela);
    const QString fonte = motor.ConstruirScript(rotina.get(), nullptr, QString());
    definir("Fonte", fonte.isEmpty() ? QVariant() : QVariant(fonte));
    definir("UsuarioFonte", conexao.login());
    try {
        rotina->post();
    } catch (const db::Error &e) {
        if (e.category() == db::ErrorCategory::UniqueKey)
            throw EErro(MensagemDeNomeRepetido(linguagem));
        throw;
    }
    const int id = rotina->fieldByName(QStringLiteral("idPrgAgr")).asInteger();
    if (id < 1)
        LevantarErro();
    transacao.commit();
    return id;
}

int AdicionarParametroAoProcedimento(int idPrgAgr, const QString &tabela, const QString &campo, QChar tipoDoCampo,
                                     db::Connection &conexao)
{
    VerificarAdministradorDasEntidades();
    auto rotina = procedimentoPorId(conexao, idPrgAgr, true);
    const QString nome = Texto(*rotina, QStringLiteral("Nome"));
    if (!ProcedimentoAceitaParametro(Texto(*rotina, QStringLiteral("Linguagem")), Texto(*rotina, QStringLiteral("Tipo"))))
        throw EErro(QStringLiteral("O procedimento '%1' não recebe campos como parâmetro").arg(nome));
    if (!CampoPodeSerParametro(tipoDoCampo))
        throw EErro(QStringLiteral("O campo '%1.%2' não pode ser parâmetro de um procedimento").arg(tabela, campo));
    db::TransactionGuard transacao(conexao);
    auto par = abrirDoProcedimento(conexao,
                     QStringLiteral("select * from PrgAgrPar where fkPrgAgr=:id and Tabela=:Tabela and Campo=:Campo"),
                     {{QStringLiteral("id"), idPrgAgr}, {QStringLiteral("Tabela"), tabela}, {QStringLiteral("Campo"), campo}},
                     false);
    if (!par->isEmpty())
        throw EErro(QStringLiteral("O campo '%1.%2' já é parâmetro do procedimento '%3'").arg(tabela, campo, nome));
    par->append();
    par->fieldByName(QStringLiteral("fkPrgAgr")).setValue(idPrgAgr);
    par->fieldByName(QStringLiteral("Tabela")).setValue(tabela);
    par->fieldByName(QStringLiteral("Campo")).setValue(campo);
    par->fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Entrada"));
    try {
        par->post();
    } catch (const db::Error &e) {
        // Another workstation bound it meanwhile.
        if (e.category() == db::ErrorCategory::UniqueKey)
            throw EErro(QStringLiteral("O campo '%1.%2' já é parâmetro do procedimento '%3'").arg(tabela, campo, nome));
        throw;
    }
    const int id = par->fieldByName(QStringLiteral("idPrgAgrPar")).asInteger();
    transacao.commit();
    return id;
}

void DefinirRetornoDoParametro(int idPrgAgrPar, bool saida, db::Connection &conexao)
{
    VerificarAdministradorDasEntidades();
    Executar(conexao, QStringLiteral("update PrgAgrPar set Tipo=:Tipo where idPrgAgrPar=:id"),
             {{QStringLiteral("Tipo"), saida ? QStringLiteral("Saída") : QStringLiteral("Entrada")},
              {QStringLiteral("id"), idPrgAgrPar}});
}

void ExcluirParametroDoProcedimento(int idPrgAgrPar, db::Connection &conexao)
{
    VerificarAdministradorDasEntidades();
    Executar(conexao, QStringLiteral("delete from PrgAgrPar where idPrgAgrPar=:id"), {{QStringLiteral("id"), idPrgAgrPar}});
}

QString AlternarAtivacaoDoProcedimento(TLibCamposAgregados &motor, int idPrgAgr, db::Connection &conexao)
{
    VerificarAdministradorDasEntidades();
    auto rotina = procedimentoPorId(conexao, idPrgAgr, false);
    const QString nome = Texto(*rotina, QStringLiteral("Nome"));
    const QString tipo = Texto(*rotina, QStringLiteral("Tipo"));
    const QString status = Texto(*rotina, QStringLiteral("Status"));
    if (!status.isEmpty() && status != u"Ativo" && status != u"Inativo")
        return status;
    const bool ativar = status != u"Ativo";
    // The trigger and the row together: a trigger that cannot be made leaves the row "Inativo".
    db::TransactionGuard transacao(conexao);
    if (tipo == u"Gatilho") {
        if (ativar)
            TLibCamposAgregados::RecriarObjetoDaRotina(nome, tipo, motor.ConstruirScript(rotina.get(), nullptr, QString()),
                                                       conexao);
        else
            TLibCamposAgregados::ExcluirObjetoDaRotinaSQL(nome, tipo, conexao);
    }
    const QString novo = ativar ? QStringLiteral("Ativo") : QStringLiteral("Inativo");
    rotina->edit();
    rotina->fieldByName(QStringLiteral("Status")).setValue(novo);
    rotina->fieldByName(QStringLiteral("Depuracao")).setValue(ativar ? QStringLiteral("Sim") : QStringLiteral("Não"));
    rotina->post();
    transacao.commit();
    return novo;
}

QString AlternarDepuracaoDoProcedimento(int idPrgAgr, db::Connection &conexao)
{
    VerificarAdministradorDasEntidades();
    auto rotina = procedimentoPorId(conexao, idPrgAgr, true);
    const QString novo = Texto(*rotina, QStringLiteral("Depuracao")) == u"Sim" ? QStringLiteral("Não") : QStringLiteral("Sim");
    Executar(conexao, QStringLiteral("update PrgAgr set Depuracao=:Depuracao where idPrgAgr=:id"),
             {{QStringLiteral("Depuracao"), novo}, {QStringLiteral("id"), idPrgAgr}});
    return novo;
}

QString DicaDaTabela(const QString &titulo, const QString &chave, const QString &vinculo)
{
    QString dica = titulo.isEmpty() ? QStringLiteral("Tabela não tem título definido") : titulo;
    if (!chave.isEmpty())
        dica += QStringLiteral("\r\nCampo chave: ") + chave;
    if (!vinculo.isEmpty())
        dica += QStringLiteral("\r\nCampo de vínculo: ") + vinculo;
    return dica;
}

QString DicaDoCampo(const QString &titulo, const QString &nome, QChar tipo, int tamanho, int decimais)
{
    QString dica = (titulo.isEmpty() ? nome : titulo) + QStringLiteral("\r\n") + tipo;
    if (tamanho > 0)
        dica += u' ' + QString::number(tamanho);
    if (tipo == u'N')
        dica += u',' + QString::number(decimais);
    return dica;
}

void VerificarAdministradorDasEntidades()
{
    if (!ModuloDados || !LoginAdministrador(ModuloDados->UsuarioOperador))
        throw EErro(QStringLiteral("Somente um administrador pode usar a customização de entidades"));
}
