// A window's routine creates its aggregated objects and calls their methods, on the real host
// and the window's real engine.
#include "Repositorio/script/CompiladorPascal.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/custom/ObjetosAgregados.h"
#include "Repositorio/script/DonoDeDataSets.h"
#include "support/ModuloConectado.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

// A window with a single dataset and no engine of its own, so a test can first see what happens
// without one.
class JanelaDoScriptComObjetos : public QDialog, public TDonoDeDataSets {
public:
    QList<db::Dataset *> DataSetsDoScript() override { return {&qryFrente}; }
    db::Dataset qryFrente{QStringLiteral("qryFrente")};
};

// Unlike the connection and the compiler, the engine is not made in SetUp: motor stays null until
// the test calls Ligar.
class ObjetosNoScript : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        janela.setObjectName(QStringLiteral("Frentes"));
        // The field is added by hand, so qryFrente.FieldByName('Cor') resolves although the
        // dataset has no statement and is not opened.
        janela.qryFrente.addField(QStringLiteral("Cor"), db::FieldType::String, 10);
        compilador = new TCompiladorPascal(&janela);
    }

    // Attaches the engine to the window. The throw is expected, and the routines that follow still
    // find the engine through the window.
    void Ligar()
    {
        motor = new TLibCamposAgregados(&janela);
        // A plain widget is no window of the system: the engine refuses to start on it, but keeps it.
        EXPECT_THROW(motor->Iniciar(&janela), EErro);
    }

    // Runs `corpo` as the routine's AoAbrir: what it wrote, or its error up to its place.
    QString Executar(const char *corpo)
    {
        db::Dataset gravar(QStringLiteral("gravar"));
        gravar.setConnection(&ModuloDados->Empresa);
        // Replaces the row of program 1 on each call, with the source as a parameter because of
        // the quotes it contains.
        gravar.setSql(QStringLiteral("delete from PrgAgr where idPrgAgr = 1; insert into PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, "
                                     "Status, Fonte, UsuarioFonte) values (1, 'Frentes', 'Pascal', 'Pascal', 'Ativo', :Fonte, 'admin')"));
        // O and P are the variables the bodies may use: O for the object created, P for one
        // obtained from it.
        gravar.paramByName(QStringLiteral("Fonte"))
            .setValue(QStringLiteral("unit Frentes;\nprocedure AoAbrir(var Saida: string);\nvar O, P: TObject;\nbegin\n") +
                      QString::fromUtf8(corpo) + QStringLiteral("\nend;\nend."));
        gravar.execSQL();
        compilador->CarregarPrograma(1);
        if (!compilador->ObterEventoPeloNome(QStringLiteral("AoAbrir")))
            compilador->AcrescentarEvento(QStringLiteral("AoAbrir"), QStringLiteral("\"Saida=var String\""), &janela, {});
        QVariantList saida{QString()};
        // Errors of compiling and of running are both returned as text, so a test compares one
        // string whichever way the routine ended.
        try {
            compilador->Compilar();
            compilador->ExecutarEvento(QStringLiteral("AoAbrir"), &saida, false);
        } catch (const std::exception &e) {
            QString m = MensagemDaExcecao(e);
            for (const char *lugar : {"\r\n\r\nArquivo", " (unit '", " (linha "}) {
                const qsizetype i = m.indexOf(QLatin1String(lugar));
                if (i >= 0)
                    m = m.left(i);
            }
            return m;
        }
        return saida[0].toString();
    }

    JanelaDoScriptComObjetos janela;
    TCompiladorPascal *compilador = nullptr;
    TLibCamposAgregados *motor = nullptr;
};

TEST_F(ObjetosNoScript, CriaEChamaOsMetodosDosObjetos)
{
    // Must stay ahead of Ligar: with no engine on the window, creating an object is an error and
    // nothing is registered, so the same name is free for the next run.
    EXPECT_EQ(Executar("O := CriarObjetoParaExibicao('TField', 'Frente.Cor');"),
              QStringLiteral("Erro na função 'CriarObjetoParaExibicao(String,String,...)': Objeto não contém 'TLibCamposAgregados' vinculado"));
    Ligar();
    // FieldName comes from the field passed as third argument, and Painel from the
    // 'Painel=pnDados' line, found in lower case too. AssinalarParametro returns the value it
    // stored, hence 10 and g. The object given with Grade comes back by that parameter's name, and
    // NomeDoObjeto leads to an aggregated object of type TField. Painel is emptied only after it
    // has been read.
    EXPECT_EQ(Executar(R"(
  O := CriarObjetoParaExibicao('TField', 'Frente.Cor', qryFrente.FieldByName('Cor'), 'Painel=pnDados');
  Saida := O.ObterParametro('FieldName') + '|' + O.ObterParametro('painel') + '|' + O.AssinalarParametro('Ordem', '10') + '|' +
    O.AssinalarParametro('Grade', 'g', qryFrente) + '|' + O.ObterObjetoDoParametro('Grade').Name + '|' +
    O.ObterObjetoDoParametro('NomeDoObjeto').ObterParametro('TipoDoObjeto');
  O.AssinalarParametro('Painel', '');
  O.Acionar;)"),
              QStringLiteral("Cor|pnDados|10|g|qryFrente|TField"));
    TObjetoAgregado *cor = motor->ObjetosAgregados->ObterObjetoAgregado(QStringLiteral("Frente.Cor"));
    // Stops the test here on a null, since the next checks dereference the object.
    ASSERT_TRUE(cor);
    EXPECT_EQ(qobject_cast<TFieldObj *>(cor)->Campo(), janela.qryFrente.findField(QStringLiteral("Cor")));
    EXPECT_FALSE(cor->Parametros().Contem(QStringLiteral("Painel"))) << "an empty value removes the line";

    // The engine keeps its objects from one case to the next, so each successful creation uses a
    // new name, and 'frente.cor' clashes with the Frente.Cor made above, the case of the letters
    // being ignored. The column erro holds the expected result, which for c2 is the routine's own
    // output: without the Acionamento line, Acionar passes and 'nada' is written.
    struct Caso {
        const char *corpo;
        const char *erro;
    } casos[] = {
        {"O := CriarObjetoParaExibicao('TField', 'frente.cor');",
         "Erro na função 'CriarObjetoParaExibicao(String,String,...)': Já existe objeto com o nome 'frente.cor'"},
        {"O := CriarObjetoParaExibicao('TBotao', 'b');", "Erro na função 'CriarObjetoParaExibicao(String,String,...)': Objeto 'TBotao' não foi definido"},
        {"O := CriarObjetoParaExibicao('TField');", "Função/Método 'CriarObjetoParaExibicao(String,String,...)' tem 2 parâmetro(s) obrigatórios"},
        {"O := CriarObjetoParaExibicao('TEditConsulta', 'c', nil, 'Acionamento=Automático'); O.Acionar;",
         "Erro no método 'Acionar()' em 'c': Linha de código retornou resultado inválido"},
        {"O := CriarObjetoParaExibicao('TEditConsulta', 'c2'); O.Acionar; Saida := 'nada';", "nada"},
        {"O := CriarObjetoParaExibicao('TField', 'x'); P := O.ObterObjetoDoParametro('Grid');",
         "Erro no método 'ObterObjetoDoParametro(String)' em 'x': Parâmetro 'Grid' não encontrado no objeto 'x'"},
        {"O := CriarObjetoParaExibicao('TField', 'y'); O.AssinalarParametro('Ordem');",
         "Função/Método 'AssinalarParametro(String,String,TObject[opc])' tem 2 parâmetro(s) obrigatórios"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Executar(c.corpo), QString::fromUtf8(c.erro)) << c.corpo;
}

}
