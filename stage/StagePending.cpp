// Stand-ins for the stage parts that have not landed. Every stage part has
// landed; a later stand-in of the stage goes here (delete it when its body lands).
