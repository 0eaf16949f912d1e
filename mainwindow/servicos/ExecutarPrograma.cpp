#include "mainwindow/servicos/ExecutarPrograma.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/ParametrosDaRotina.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "Repositorio/reports/FuncFR3_QVR.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/RelatorioSQLcomFr.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "mainwindow/servicos/MenuAgr.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <memory>

namespace {

// The FastReport 3 and FreeReport 2 report objects of the whole program, owned by the main
// window; the user reports kept as a model alone are loaded into them.
class TRelatoriosDoPrograma : public QObject {
public:
    explicit TRelatoriosDoPrograma(QObject *dono) : QObject(dono), FuncoesFr3(Fr3.functions()) {}
    report::Report Fr3;
    report::Report Fr2;
    TFuncFR3_QVR FuncoesFr3;
};

QPointer<TRelatoriosDoPrograma> &relatoriosDoPrograma()
{
    static QPointer<TRelatoriosDoPrograma> r;
    return r;
}

TRelatoriosDoPrograma &garantirRelatoriosDoPrograma()
{
    if (!relatoriosDoPrograma()) {
        QObject *dono = ui::mainWindow();
        relatoriosDoPrograma() = new TRelatoriosDoPrograma(dono ? dono : QCoreApplication::instance());
    }
    return *relatoriosDoPrograma();
}

// A read-only statement on the administrator connection, with one parameter.
void abrirLeituraDaRotina(db::Dataset &q, const QString &sql, const QString &parametro, const QVariant &valor)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->EmpresaAdm);
    q.setSql(sql);
    q.paramByName(parametro).setValue(valor);
    q.open();
}

void abrirRelger(db::Dataset &q, int numero)
{
    abrirLeituraDaRotina(q, QStringLiteral("select * from RELGER where NUMERO=:NUMERO"), QStringLiteral("NUMERO"), numero);
}

QString aparadoDoCampoDaRotina(const db::Dataset &q, const char *campo)
{
    return q.fieldByName(QString::fromUtf8(campo)).asString().trimmed();
}

QString valorDoParametroDaRotina(const QStringList &lista, const QString &nome)
{
    QString valor;
    for (const QString &linha : lista)
        if (ValorDaLinha(linha, nome, valor))
            return valor;
    return {};
}

// Tables of the program that no routine opens as an entity, beyond those the customisation
// never offers.
bool tabelaDoPrograma(const QString &tabela)
{
    return TabelaProtegida(tabela) || tabela.trimmed().compare(QLatin1String("CONFIG"), Qt::CaseInsensitive) == 0;
}

// The pending requester of a routine; one nobody took is not left for a later window.
class TSolicitanteDaRotina {
public:
    TSolicitanteDaRotina(int idPrgAgr, const QString &nome, QObject *componente,
                         const std::array<QVariant, 32> &valores, int quantidade)
    {
        auto s = std::make_unique<TSolicitante>();
        s->IdPrograma = idPrgAgr;
        s->Nome = nome;
        s->Componente = componente;
        s->Parametros = valores;
        s->QuantidadeDeParametros = quantidade;
        meu_ = s.get();
        DefinirSolicitantePendente(std::move(s));
    }
    ~TSolicitanteDaRotina()
    {
        if (meu_ && SolicitantePendenteDefinido() == meu_)
            RetirarSolicitantePendente();
    }
    // What the item's action hands to its window, whatever it does with the pending one.
    std::shared_ptr<const TSolicitante> Copia() const
    {
        return meu_ ? std::make_shared<const TSolicitante>(*meu_) : nullptr;
    }
    TSolicitanteDaRotina(const TSolicitanteDaRotina &) = delete;
    TSolicitanteDaRotina &operator=(const TSolicitanteDaRotina &) = delete;

private:
    TSolicitante *meu_ = nullptr;
};

} // namespace

QAction *ObterItemDeMenuPorNome(const QString &nome)
{
    QMainWindow *janela = ui::mainWindow();
    if (!janela || nome.isEmpty())
        return nullptr;
    for (QAction *acao : janela->menuBar()->findChildren<QAction *>())
        if (acao->objectName().compare(nome, Qt::CaseInsensitive) == 0)
            return acao;
    return nullptr;
}

void ExecutarEntidade(const QString &entidade, const QString &tipo)
{
    if (tabelaDoPrograma(entidade))
        LevantarErro(QStringLiteral("A tabela '%1' é do sistema e não pode ser aberta por uma rotina").arg(entidade));
    db::Dataset q(QStringLiteral("qryTabAgr"));
    abrirLeituraDaRotina(q, QStringLiteral("select NOME, TITULO from TabAgr where NOME=:NOME"), QStringLiteral("NOME"),
                         entidade);
    if (q.isEmpty())
        LevantarErro(QStringLiteral("Entidade '%1' não foi encontrada").arg(entidade));
    const QString nome = aparadoDoCampoDaRotina(q, "NOME");
    const QString titulo = q.fieldByName(QStringLiteral("TITULO")).asString();
    if (tabelaDoPrograma(nome))
        LevantarErro(QStringLiteral("A tabela '%1' é do sistema e não pode ser aberta por uma rotina").arg(nome));
    const QString tabela = QuotarIdentificador(nome);
    q.close();

    if (tipo == u"Edição") {
        TEdicaoTabelaEmGrid &edicao = ObterEdicaoTabelaEmGrid();
        edicao.Encerrar();
        edicao.Mostrar(nome, titulo + QStringLiteral(": Edição"));
    } else if (tipo == u"Consulta") {
        AbrirConsultaSQL(QString(), QStringLiteral("select * from %1 order by 1").arg(tabela));
    } else {
        MostrarListaBase(titulo + QStringLiteral(": Listagem"), QStringLiteral("select * from %1").arg(tabela), true);
    }
}

QString ObterExecutorDoRelger(int numero)
{
    if (numero == 0 || !ModuloDados)
        return {};
    db::Dataset q(QStringLiteral("qryRelger"));
    abrirRelger(q, numero);
    if (q.isEmpty())
        return {};
    const QString versao = aparadoDoCampoDaRotina(q, "VERSAO");
    if (versao == u"DBX")
        return QStringLiteral("RelatorioSQLcomFr");
    if (versao == u"DBX estendida")
        return QStringLiteral("ListaBaseFrp4");
    const bool fr3 = versao == u"Fastreport 3";
    if (aparadoDoCampoDaRotina(q, "COMANDOSQL").isEmpty()) {
        if (q.fieldByName(QStringLiteral("MODELO")).isNull())
            return {};
        return fr3 ? QStringLiteral("Fastreport3") : QStringLiteral("Fastreport");
    }
    return fr3 ? QStringLiteral("ListaBase") : QStringLiteral("ListaBaseFr2");
}

void TMenuAgr::ImprimirRelger(int numero)
{
    if (numero == 0)
        LevantarErro(QStringLiteral("Relatório não foi definido"));
    db::Dataset q(QStringLiteral("qryRelger"));
    abrirRelger(q, numero);
    if (q.isEmpty())
        LevantarErro(QStringLiteral("Relatório número %1 não foi encontrado").arg(numero));
    const QString tituloOriginal = q.fieldByName(QStringLiteral("TITULO")).asString();
    const QString titulo = tituloOriginal.trimmed();
    const QString comando = aparadoDoCampoDaRotina(q, "COMANDOSQL");
    const QString versao = aparadoDoCampoDaRotina(q, "VERSAO");

    if (versao == u"DBX") {
        q.close();
        auto relatorio = std::make_unique<TRelatorioSQLcomFr>(ui::mainWindow());
        relatorio->DefinirBanco(&ModuloDados->Empresa);
        relatorio->Executar(numero, QString(), QString());
        return;
    }
    if (versao == u"DBX estendida") {
        q.close();
        MostrarListaBaseFrp4(titulo, comando, tituloOriginal, nullptr, nullptr, false, numero);
        return;
    }
    const bool fr3 = versao == u"Fastreport 3";
    if (comando.isEmpty()) {
        const db::Field &modelo = q.fieldByName(QStringLiteral("MODELO"));
        if (modelo.isNull())
            LevantarErro(QStringLiteral("Este relatório não está configurado adequadamente"));
        const QByteArray bytes = modelo.asBytes();
        q.close();
        TRelatoriosDoPrograma &relatorios = garantirRelatoriosDoPrograma();
        report::Report &relatorio = fr3 ? relatorios.Fr3 : relatorios.Fr2;
        if (fr3)
            relatorio.clearPages();
        CarregarModeloNoRelatorio(bytes, relatorio);
        relatorio.setTitle(titulo);
        if (!relatorio.prepare())
            return;
        auto *previa = new report::PreviewWindow(ui::mainWindow());
        previa->setWindowFlag(Qt::Window);
        previa->setAttribute(Qt::WA_DeleteOnClose);
        previa->setObjectName(QStringLiteral("PreviaDoRelger"));
        previa->setReport(relatorio.sharedPrepared());
        MostrarForm(previa);
        return;
    }
    q.close();
    if (fr3)
        MostrarListaBase(titulo, comando, true);
    else
        MostrarListaBaseFr2(titulo, comando, true);
}

void ExecutarPrograma(QObject *dono, int idPrgAgr, const QString &nomeSolicitante)
{
    garantirRelatoriosDoPrograma();
    QObject *componente = dono ? dono : static_cast<QObject *>(ui::mainWindow());

    db::Dataset programa(QStringLiteral("qryPrgAgr"));
    abrirLeituraDaRotina(programa, QStringLiteral("select * from PrgAgr where idPrgAgr=:idPrgAgr"),
                         QStringLiteral("idPrgAgr"), idPrgAgr);
    if (programa.isEmpty())
        LevantarErro(QStringLiteral("Programa nº %1 não foi encontrado").arg(idPrgAgr));
    const QString nome = programa.fieldByName(QStringLiteral("Nome")).asString();
    const QString tipo = programa.fieldByName(QStringLiteral("Tipo")).asString();
    const QStringList parametros = LerCommaText(programa.fieldByName(QStringLiteral("Parametros")).asString());
    const int versao = InteiroDaDefinicao(parametros, QStringLiteral("Versao"));

    const bool entidade = tipo == u"Edição" || tipo == u"Consulta" || tipo == u"Listagem";
    if (entidade && versao == 1) {
        ExecutarEntidade(valorDoParametroDaRotina(parametros, QStringLiteral("Entidade")), tipo);
        return;
    }

    if (tipo == u"Edição" || tipo == u"Tela" || (tipo == u"Relatório" && versao == 1)) {
        std::array<QVariant, 32> valores;
        int quantidade = 0;
        TLibCamposAgregados::IniciarMatrizComParametros(valorDoParametroDaRotina(parametros, QStringLiteral("Parâmetros")), valores,
                                                        quantidade);
        quantidade = std::min(quantidade, int(valores.size()));

        if (tipo == u"Relatório") {
            bool ok = false;
            int numero = valorDoParametroDaRotina(parametros, QStringLiteral("id")).trimmed().toInt(&ok);
            if (!ok)
                numero = 0;
            // Freed here when the report fails, and when no window took it.
            TSolicitanteDaRotina solicitante(idPrgAgr, nomeSolicitante, componente, valores, quantidade);
            TMenuAgr::ImprimirRelger(numero);
            return;
        }

        const QString itemDoMenu = valorDoParametroDaRotina(parametros, QStringLiteral("ItemDoMenu"));
        if (itemDoMenu.isEmpty()) {
            QStringList lista; // CriarFormDePrograma reads the routine's own list
            QVariantList argumentos(valores.begin(), valores.end());
            QWidget *janela = CriarFormDePrograma(programa, lista, componente, argumentos, quantidade, nomeSolicitante);
            if (!janela)
                LevantarErro(QStringLiteral("Tela '%1' não foi definida").arg(nome));
            MostrarForm(janela);
            return;
        }

        QAction *item = ObterItemDeMenuPorNome(itemDoMenu);
        if (!item)
            LevantarErro(QStringLiteral("Item de menu '%1' não encontrado").arg(itemDoMenu));
        if (item->menu() || (!LocalizarItemDoMenu(item->objectName()) && !ItemDoMenuDisponivel(item->objectName())))
            LevantarErro(QStringLiteral("Item de menu '%1' não tem evento 'OnClick' definido").arg(itemDoMenu));
        TSolicitanteDaRotina solicitante(idPrgAgr, item->objectName(), componente, valores, quantidade);
        ExecutarItemDoMenuOuLevantar(item->objectName(), item, solicitante.Copia());
        return;
    }

    if (tipo != u"Pascal")
        LevantarErro(QStringLiteral("Opção '%1' não implementada").arg(tipo));
    programa.close();
    // The routine's own data module and host live for the run.
    QPointer<QObject> modulo = new QObject(componente);
    modulo->setObjectName(QStringLiteral("ModuloDaRotina"));
    auto liberar = qScopeGuard([&modulo] { delete modulo.data(); });
    auto *host = new TCompiladorPascal(modulo);
    host->CarregarPrograma(idPrgAgr);
    if (host->ObterIdPrgAgr() != idPrgAgr)
        LevantarErro(QStringLiteral("Rotina Pascal '%1' não pôde ser carregada").arg(nome));
    host->ExecutarProgramaPrincipal();
}
