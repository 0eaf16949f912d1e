/*
 * Splits, builds and checks hierarchical codes against masks, and guards the saving and deletion
 * of a code. The free functions work on lists of levels: ObterNiveis cuts a text into them and
 * JuntarNiveis puts them back, with or without the dots. The mask of the chart of accounts comes
 * from the installed plan service or, for a null date without one, from the company's parameters;
 * TMascara reads those of the other four kinds from its Parametros dataset. ValidarCodigo first
 * fits a code to its mask and then looks up its parent in the table of its kind.
 */
#include "Repositorio/core/Mascaras.h"
#include "platform/db/Param.h"

#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/TextoSQL.h"

#include "platform/db/Field.h"

#include <utility>

namespace {

const QString kAjudaMascara = QStringLiteral(
    "Para defini-la ir em Banco de Dados/Opções na guia Empresa, a máscara deve conter de 1 a n níveis separados por "
    "pontos e para cada nível definir o número de caracteres com um X. Exemplo: X.X.XX.XXX é uma máscara válida");

QString AssuntoDaMascara(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("Máscara das Categorias está definida incorretamente. ");
    case 2: return QStringLiteral("Máscara dos Centros de Custo está definida incorretamente. ");
    case 3: return QStringLiteral("Máscara dos Grupos de Produtos está definida incorretamente. ");
    case 4: return QStringLiteral("Máscara dos regiões está definida incorretamente. ");
    default: return QStringLiteral("Máscara do Plano de Contas não está definida ou está definida incorretamente. ");
    }
}

// Opens ParametrosEmpresa when it is closed and leaves it open. A missing data module or column
// gives an empty string instead of an error; ValidarMascara then refuses it as an undefined mask.
QString ParametroDaEmpresa(const QString &campo)
{
    if (!ModuloDados)
        return {};
    if (!ModuloDados->ParametrosEmpresa.isActive())
        ModuloDados->ParametrosEmpresa.open();
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(campo);
    return f ? f->asString() : QString();
}

QString MascaraDoPlanoDeContas(const QDate &data)
{
    TPlanoDeContasEmVigor *plano = PlanoDeContas();
    if (DataVazia(data))
        return plano ? plano->MascaraDoPlanoDeTrabalho() : ParametroDaEmpresa(QStringLiteral("MASCPCONTA"));
    if (!plano)
        throw EErro(QStringLiteral("O serviço do plano de contas não foi registrado"));
    return plano->MascaraDoPlanoNaData(data);
}

// Returned by reference so that DefinirPlanoDeContas can exchange the pointer in place. Being a
// local static, it is ready at its first use, even during the static initialisation of another
// unit.
TPlanoDeContasEmVigor *&PlanoInstalado()
{
    static TPlanoDeContasEmVigor *plano = nullptr;
    return plano;
}

// Pieces of each level's width from the start of the code, joined by ".".
QString CortarCodigo(const QStringList &niveisMascara, const QString &codigo, bool pararNoFim)
{
    // The end is measured on the trimmed code, while the pieces are cut from the code as it came.
    const qsizetype fim = codigo.trimmed().size();
    QStringList pecas;
    qsizetype inicio = 0;
    for (const QString &nivel : niveisMascara) {
        // With mask X.X.XX and code 12, stopping here gives 1.2; without the stop the third level
        // is still added as an empty piece, and the result ends in a dot.
        if (pararNoFim && inicio >= fim)
            break;
        pecas << codigo.mid(inicio, nivel.size());
        inicio += nivel.size();
    }
    return pecas.join(u'.');
}

}

TPlanoDeContasEmVigor *PlanoDeContas()
{
    return PlanoInstalado();
}

TPlanoDeContasEmVigor *DefinirPlanoDeContas(TPlanoDeContasEmVigor *plano)
{
    // Only the pointer is kept, so the object has to outlive its installation. The caller can put
    // the returned one back later.
    return std::exchange(PlanoInstalado(), plano);
}

QStringList ObterNiveis(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return {};
    QStringList niveis = t.split(u'.');
    // Blank levels at the end go, but one in the middle stays: "1..3." gives 1, an empty level and
    // 3. A text of dots alone keeps its empty levels, so ValidarMascara sees and refuses them.
    const int preenchidos = ContarNiveisPreenchidos(niveis);
    if (preenchidos > 0)
        niveis.erase(niveis.begin() + preenchidos, niveis.end());
    return niveis;
}

int ContarNiveisPreenchidos(const QStringList &niveis)
{
    for (qsizetype i = niveis.size(); i > 0; --i)
        if (!niveis[i - 1].trimmed().isEmpty())
            return int(i);
    return 0;
}

QString JuntarNiveis(const QStringList &niveis, bool comSeparador)
{
    return niveis.join(comSeparador ? QStringLiteral(".") : QString());
}

// 1.2.03 gives 1.2, or 12 without separators. A code of a single level gives an empty string,
// which ValidarCodigo takes to mean that there is no parent.
QString CodigoDoNivelSuperior(const QString &codigo, bool comSeparador)
{
    QStringList niveis = ObterNiveis(codigo);
    if (!niveis.isEmpty())
        niveis.removeLast();
    return JuntarNiveis(niveis, comSeparador);
}

QString ProximoCodigo(const QString &codigo, bool comSeparador)
{
    QStringList niveis = ObterNiveis(codigo);
    if (niveis.isEmpty())
        return {};
    // A reference into the list, so the new text replaces the last level before the join: 1.2.11
    // becomes 1.2.12. The width comes from the level as it was typed, not from a mask.
    QString &ultimo = niveis.last();
    bool ok = false;
    const qint64 n = ultimo.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw EErro(QStringLiteral("'%1' não é um valor inteiro válido").arg(ultimo));
    ultimo = FormatarNumeroFixo(n + 1, int(ultimo.size()), true);
    return JuntarNiveis(niveis, comSeparador);
}

QString PrimeiroCodigoFilho(const QString &codigoPai, const QString &mascara, bool comSeparador)
{
    QStringList niveis = ObterNiveis(codigoPai);
    const QStringList niveisMascara = ObterNiveis(mascara);
    // The parent's number of levels is also the index of the child's level in the mask: for parent
    // 1.2 and mask X.X.XX.XXX it is 2, so the 1 is written two characters wide. This test keeps
    // that index inside the list. An empty parent gives the first code of the top level.
    if (niveisMascara.size() <= niveis.size())
        return {};
    niveis << FormatarNumeroFixo(1, int(niveisMascara[niveis.size()].size()), true);
    return JuntarNiveis(niveis, comSeparador);
}

void ValidarMascara(const QStringList &niveis, int tipo)
{
    // An empty list has to fail by itself, since the loop would find nothing wrong in it.
    bool valida = !niveis.isEmpty();
    for (const QString &nivel : niveis)
        valida = valida && !nivel.isEmpty();
    if (!valida)
        throw EErro(AssuntoDaMascara(tipo) + kAjudaMascara);
}

QString FormatarCodigo(const QString &codigo, const QDate &data)
{
    // Since every level is cut, a blank code would otherwise come out as a row of dots.
    if (codigo.trimmed().isEmpty())
        return {};
    return CortarCodigo(ObterNiveis(MascaraDoPlanoDeContas(data)), codigo, false);
}

QString DividirCodigo(const QStringList &niveisMascara, const QString &codigo)
{
    return CortarCodigo(niveisMascara, codigo, true);
}

TMascara::TMascara(QObject *dono) : QObject(dono)
{
    setObjectName(QStringLiteral("Mascara"));
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    // The masks are read over the administrative connection, while the parent lookups below run
    // over the operator's.
    Parametros.setConnection(&ModuloDados->EmpresaAdm);
    Parametros.setSql(QStringList{QStringLiteral("select"), QStringLiteral("MascGrupo,MascEvento,MascCCusto,MascPConta,MascRegiao"),
                                  QStringLiteral("from pempresa")});
    Parametros.addField(QStringLiteral("MascGrupo"), db::FieldType::String, 30);
    Parametros.addField(QStringLiteral("MascEvento"), db::FieldType::String, 20);
    Parametros.addField(QStringLiteral("MascCCusto"), db::FieldType::String, 20);
    Parametros.addField(QStringLiteral("MascRegiao"), db::FieldType::String, 12);

    const std::pair<db::Dataset *, const char *> buscas[] = {
        {&qryBuscarConta,
         "select a01_codcta,a01_tipcta,a01_descta,a01_natcta from lcba1 where a01_codcta=:A01_CODCTA and NUMPLC=:NUMPLC"},
        {&qryBuscarCategoria, "select * from evento where contaev=:CONTAEV"},
        {&qryBuscarCentroCusto, "select * from Lcba9 where Contacc=:CONTACC"},
        {&qryBuscarGrupo, "select * from TIPREF where TIPREF=:TIPREF"},
        {&qryBuscarRegiao, "select * from REGIAO where CODREGIAO=:CODREGIAO"},
    };
    for (const auto &[dataset, sql] : buscas) {
        dataset->setConnection(&ModuloDados->Empresa);
        dataset->setCommandTimeout(0);
        dataset->setSql(QString::fromUtf8(sql));
        // The handler holds this; the datasets are members, so it does not outlive the object.
        dataset->beforeOpen.set([this](db::Dataset &d) { DoBeforeOpen(d); });
    }
    Parametros.open();
}

TMascara::~TMascara() = default;

void TMascara::DoBeforeOpen(db::Dataset &dataset)
{
    if (ModuloDados)
        ModuloDados->DoBeforeOpen(dataset);
}

QString TMascara::ObterMascara(int tipo, const QDate &data)
{
    if (tipo == 0)
        return MascaraDoPlanoDeContas(data);
    // Indexed by tipo, so the order must follow the kinds, and callers must first rule out values
    // outside 0 to 4. Entry 0 is not reached, as that kind has returned above.
    static const char *const campos[] = {nullptr, "MascEvento", "MascCCusto", "MascGrupo", "MascRegiao"};
    if (!Parametros.isActive())
        Parametros.open();
    return Parametros.fieldByName(QString::fromLatin1(campos[tipo])).asString();
}

int TMascara::NumeroDoPlano(const QDate &data) const
{
    TPlanoDeContasEmVigor *plano = PlanoDeContas();
    if (DataVazia(data))
        return plano ? plano->NumeroDoPlanoDeTrabalho() : 0;
    if (!plano)
        throw EErro(QStringLiteral("O serviço do plano de contas não foi registrado"));
    return plano->NumeroDoPlanoNaData(data);
}

void TMascara::CarregarMascara(int tipo, const QDate &data)
{
    if (tipo < 0 || tipo > 4)
        return;
    niveis_ = ObterNiveis(ObterMascara(tipo, data));
    ValidarMascara(niveis_, tipo);
    niveis_.clear();
}

void TMascara::ValidarCodigo(const QString &codigo, int tipo, const QDate &data)
{
    // A bad mask raises from here, before the code is compared with it. The range test that
    // follows is still needed, because this call returns quietly for an unknown kind.
    CarregarMascara(tipo, data);
    if (tipo < 0 || tipo > 4)
        return;
    const QStringList mascara = ObterNiveis(ObterMascara(tipo, data));
    const QStringList niveis = ObterNiveis(codigo.trimmed());
    if (niveis.isEmpty())
        throw EErro(QStringLiteral("A conta não foi preenchida"));
    // A code may have fewer levels than the mask but not more, and each must have the full width.
    // Under X.X.XX, 1.2 passes, while 1.2.3 fails at level 3, where one character stands in place
    // of two.
    for (qsizetype i = 0; i < niveis.size(); ++i)
        if (i >= mascara.size() || niveis[i].trimmed().size() != mascara[i].size())
            throw EErro(QStringLiteral("Nível %1 não foi preenchido corretamente").arg(i + 1));

    // Built without separators because codes are stored that way: for 1.2.03 the lookup searches
    // for 12. A top-level code has no parent and is accepted here.
    const QString pai = CodigoDoNivelSuperior(codigo, false);
    if (pai.isEmpty())
        return;

    db::Dataset *busca = nullptr;
    QString naoExiste = QStringLiteral("Conta de nível anterior não existe");
    switch (tipo) {
    case 0:
        busca = &qryBuscarConta;
        busca->paramByName(QStringLiteral("A01_CODCTA")).setValue(pai);
        // Accounts are looked up by code and plan together, with the plan that is valid at the
        // date the mask was read for.
        busca->paramByName(QStringLiteral("NUMPLC")).setValue(NumeroDoPlano(data));
        break;
    case 1:
        busca = &qryBuscarCategoria;
        busca->paramByName(QStringLiteral("CONTAEV")).setValue(pai);
        break;
    case 2:
        busca = &qryBuscarCentroCusto;
        busca->paramByName(QStringLiteral("CONTACC")).setValue(pai);
        break;
    case 3:
        busca = &qryBuscarGrupo;
        busca->paramByName(QStringLiteral("TIPREF")).setValue(pai);
        naoExiste = QStringLiteral("Grupo de nível anterior não existe");
        break;
    default:
        busca = &qryBuscarRegiao;
        busca->paramByName(QStringLiteral("CODREGIAO")).setValue(pai);
        naoExiste = QStringLiteral("Região de nível anterior não existe");
        break;
    }
    // Closed first so that the open runs with the parameters just set.
    busca->close();
    busca->open();
    const bool vazio = busca->bof() && busca->eof();
    // The order of the tests matters: A01_TIPCTA is asked of the accounts query alone, and only
    // once a row was found. An empty result passes here so that the missing parent is the error
    // reported.
    const bool sintetica = tipo != 0 || vazio || busca->fieldByName(QStringLiteral("A01_TIPCTA")).asString() == u"S";
    // Both answers are in locals by now, so the dataset is closed before either error is raised.
    busca->close();
    if (vazio)
        throw EErro(naoExiste);
    if (!sintetica)
        throw EErro(QStringLiteral("Conta de nível anterior deve ser sintética"));
}

void TMascara::VerificarExclusaoCodigo(const QString &codigo, int tipo, const QDate &data)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    QString tabela, coluna, plano;
    switch (tipo) {
    case 1: tabela = QStringLiteral("EVENTO"); coluna = QStringLiteral("CONTAEV"); break;
    case 2: tabela = QStringLiteral("LCBA9"); coluna = QStringLiteral("CONTACC"); break;
    case 3: tabela = QStringLiteral("TIPREF"); coluna = QStringLiteral("TIPREF"); break;
    case 4: tabela = QStringLiteral("REGIAO"); coluna = QStringLiteral("CODREGIAO"); break;
    default:
        tabela = QStringLiteral("LCBA1");
        coluna = QStringLiteral("A01_CODCTA");
        // Limits the count to one plan, so that accounts with the same prefix in other plans do
        // not block the deletion.
        plano = QStringLiteral(" and NUMPLC=%1").arg(NumeroDoPlano(data));
        break;
    }
    db::Dataset &aux = ModuloDados->qryAuxiliar;
    aux.close();
    // The query is shared and ExecutarSQL may have left it on another connection, so connection
    // and SQL are set anew.
    aux.setConnection(&ModuloDados->Empresa);
    aux.setCommandTimeout(0);
    aux.setSql(QStringLiteral("select %1 from %2 where %1 like :CodigoDaConta%3").arg(coluna, tabela, plano));
    db::Param &prefixo = aux.paramByName(QStringLiteral("CodigoDaConta"));
    prefixo.setDirection(db::ParamDirection::Input);
    prefixo.setType(db::FieldType::String);
    prefixo.setValue(QString(codigo.trimmed() + u'%'));
    aux.open();
    const int linhas = aux.recordCount();
    aux.close();
    // The prefix also finds the code itself, so one row means that nothing hangs below it. With 12
    // and 1203 stored, deleting 12 finds two rows and is refused. The code must come in its stored
    // form, without dots.
    if (linhas >= 2)
        throw EErro(QStringLiteral("Conta não pode ser excluída porque é raiz de outras contas"));
}
